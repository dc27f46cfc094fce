// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// glyphoria_stripmaker: makes the glyph strip font.bmp of one font from its
// descriptor font.dat and its art file glyphs.txt.

#include <QString>

#include <cstdio>

#include "Strip.h"
#include "StripError.h"

using namespace glyphoria;

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs(
            "usage: glyphoria_stripmaker FONTS-DIRECTORY FONT-NAME OUTPUT.bmp\n"
            "Reads FONTS-DIRECTORY/FONT-NAME/font.dat and glyphs.txt and writes the strip.\n",
            stderr);
        return 2;
    }
    const QString fontsDirectory = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    try {
        WriteStrip(MakeStripOfFont(fontsDirectory, name), output);
    } catch (const StripError& error) {
        std::fprintf(stderr, "%s\n", error.Text().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
