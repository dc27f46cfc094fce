// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "FixtureFonts.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace glyphoria::ui {

const QString FixtureFonts::kCharset = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

namespace {

// Each glyph pixel a colour of its own, with a diagonal of key pixels.
QImage DrawStrip(int cells, int width, int height, Colour keyColor) {
    QImage strip(cells * (width + 1) - 1, height + 1, QImage::Format_RGB32);
    strip.fill(QColor(0, 128, 0));  // row 0: never drawn
    for (int cell = 0; cell < cells; ++cell) {
        // Separators in the key colour, as a sound strip has them.
        for (int y = 1; y <= height && cell + 1 < cells; ++y) {
            strip.setPixel(cell * (width + 1) + width, y, ToQRgb(keyColor));
        }
        for (int x = 0; x < width; ++x) {
            for (int y = 1; y <= height; ++y) {
                const bool key = (x + y + cell) % 3 == 0;
                const Colour colour =
                    key ? keyColor : RgbColour(40 + 5 * cell, 60 + 20 * x, 30 + 15 * y);
                strip.setPixel(cell * (width + 1) + x, y, ToQRgb(colour));
            }
        }
    }
    return strip;
}

}  // namespace

FixtureFonts::FixtureFonts() {
    AddFont(QStringLiteral("Alpha"),
            "sz:3,5\r\nchrs:" + kCharset.toLatin1() +
                "\r\ntype:FNT\r\ncolor:255,0,255\r\ncomp:TEXT\r\n",
            3, 5, RgbColour(255, 0, 255));
    AddFont(QStringLiteral("Beta"), "sz:4,9\r\nchrs:" + kCharset.toLatin1() + "\r\ntype:PIC\r\n", 4,
            9, 0);
}

QString FixtureFonts::StripPath(const QString& font) const {
    return dir_.filePath(font + "/font.bmp");
}

void FixtureFonts::AddFont(const QString& name, const QByteArray& descriptor, int width, int height,
                           Colour keyColor) const {
    QDir(dir_.path()).mkpath(name);
    QFile file(dir_.filePath(name + "/font.dat"));
    if (file.open(QIODevice::WriteOnly)) file.write(descriptor);
    DrawStrip(static_cast<int>(kCharset.size()), width, height, keyColor)
        .save(StripPath(name), "BMP");
}

}  // namespace glyphoria::ui
