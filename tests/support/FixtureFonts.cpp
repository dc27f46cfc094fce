// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "FixtureFonts.h"

namespace glyphoria::fixture {

// Writes each font folder from a descriptor text and a strip drawn in code, one cell for each of
// the 36 characters of kCharset; the constructor makes two fonts, and AddGamma adds the third on
// request.
const QString FixtureFonts::kCharset = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

FixtureFonts::FixtureFonts() {
    AddFont(QStringLiteral("Alpha"),
            "sz:3,5\r\nchrs:" + kCharset.toLatin1() +
                "\r\ntype:FNT\r\ncolor:255,0,255\r\ncomp:TEXT\r\n",
            3, 5, RgbColour(255, 0, 255));
    AddFont(QStringLiteral("Beta"), "sz:4,9\r\nchrs:" + kCharset.toLatin1() + "\r\ntype:PIC\r\n", 4,
            9, 0);
}

// The strip is drawn from the arguments, not from the descriptor, so width, height and key colour
// must repeat what the text says.
void FixtureFonts::AddFont(const QString& name, const QByteArray& descriptor, int width, int height,
                           Colour keyColor) const {
    FontsFolder::AddFont(
        name, descriptor,
        fixture::DistinctStrip(static_cast<int>(kCharset.size()), width, height, keyColor));
}

void FixtureFonts::AddGamma() const {
    AddFont(QStringLiteral("Gamma"),
            "sz:4,9\r\nchrs:" + kCharset.toLatin1() + "\r\ntype:PIC\r\ncolor:0,0,0\r\ncomp:BIN\r\n",
            4, 9, 0);
}

}  // namespace glyphoria::fixture
