// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "base/Colour.h"

namespace glyphoria::ui {

// A fonts directory made for one test: two small fonts drawn in code.
//   "Alpha": FNT, 3 x 5, text comparison, magenta key;
//   "Beta":  PIC, 4 x 9, black key; its descriptor ends after the kind line, so
//            it takes the defaults: text comparison.
// Both draw the capitals and the digits; every glyph pixel is distinct.
class FixtureFonts {
public:
    static const QString kCharset;

    FixtureFonts();

    QString Path() const { return dir_.path(); }
    QString StripPath(const QString& font) const;

    void AddFont(const QString& name, const QByteArray& descriptor, int width, int height,
                 Colour keyColor) const;

private:
    QTemporaryDir dir_;
};

}  // namespace glyphoria::ui
