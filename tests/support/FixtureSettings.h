// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include "FixtureFont.h"
#include "fonts/RenderSettings.h"

namespace glyphoria::fixture {

// The render settings the tests draw with: white ink for FNT fonts on
// kSettingsBack, gaps and margins of 1, zoom 1; each call names what a test
// changes, as in fixture::Settings().Zoom(3).Margins(2, 1).
class Settings {
public:
    Settings() {
        settings_.ForeColor = RgbColour(255, 255, 255);
        settings_.BackColor = kSettingsBack;
        settings_.LineGap = 1;
        settings_.CharGap = 1;
        settings_.LeftMargin = 1;
        settings_.UpperMargin = 1;
        settings_.Zoom = 1;
    }

    Settings& Fore(Colour colour) { return Set(settings_.ForeColor, colour); }
    Settings& Back(Colour colour) { return Set(settings_.BackColor, colour); }
    Settings& LineGap(qint16 gap) { return Set(settings_.LineGap, gap); }
    Settings& CharGap(qint16 gap) { return Set(settings_.CharGap, gap); }
    Settings& Gaps(qint16 line, qint16 character) { return LineGap(line).CharGap(character); }
    Settings& Margins(qint16 left, qint16 upper) {
        settings_.LeftMargin = left;
        return Set(settings_.UpperMargin, upper);
    }
    Settings& Zoom(qint16 zoom) { return Set(settings_.Zoom, zoom); }
    Settings& NoIndents(bool on = true) { return Set(settings_.NoIndents, on); }
    Settings& Proportional(bool on = true) { return Set(settings_.Proportional, on); }
    Settings& TabSize(qint16 cells) { return Set(settings_.TabSize, cells); }
    Settings& Wrap(qint32 width, Alignment align = Alignment::Left) {
        settings_.WrapWidth = width;
        return Set(settings_.Align, align);
    }

    RenderSettings Value() const { return settings_; }
    operator RenderSettings() const { return settings_; }

private:
    template <typename Field>
    Settings& Set(Field& field, Field value) {
        field = value;
        return *this;
    }

    RenderSettings settings_;
};

}  // namespace glyphoria::fixture
