// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QString>

#include "FixtureFont.h"
#include "base/Colour.h"

namespace glyphoria::fixture {

// The fonts directory of the window tests: two small fonts drawn in code.
//   "Alpha": FNT, 3 x 5, text comparison, magenta key;
//   "Beta":  PIC, 4 x 9, black key; its descriptor ends after the kind line, so
//            it takes the defaults: text comparison.
// Both draw the capitals and the digits; every glyph pixel is distinct.
class FixtureFonts : public fixture::FontsFolder {
public:
    static const QString kCharset;

    FixtureFonts();

    // One more font of kCharset, its glyph pixels distinct.
    using FontsFolder::AddFont;
    void AddFont(const QString& name, const QByteArray& descriptor, int width, int height,
                 Colour keyColor) const;
    // "Gamma": Beta's strip with a descriptor in full, compared exactly
    // (small letters are missing from it).
    void AddGamma() const;
};

}  // namespace glyphoria::fixture
