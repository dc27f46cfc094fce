#pragma once

#include <QRgb>
#include <QString>
#include <QStringView>

#include <optional>
#include <string>

// What the strip maker needs to know from a font's descriptor file font.dat.
struct StripDescriptor {
    QString File;  // the font.dat it was read from
    int CellWidth = 0;
    int CellHeight = 0;
    std::u32string Characters;   // in strip order
    bool Picture = false;        // PIC: pixels keep their colours; FNT: tinted
    QRgb Key = 0;                // background colour of the strip, 0xFFRRGGBB
    bool CaseSensitive = false;  // BIN; TEXT looks characters up ignoring case
};

// Reads <fontsDirectory>/<name>/font.dat. Throws StripError naming the line
// of the first fault.
StripDescriptor ReadStripDescriptor(const QString& fontsDirectory, const QString& name);

// The characters the content of a descriptor's charset line stands for. A
// content of at most four characters with one of the letters A..H (either
// case) is a shorthand code, each letter appending a set; anything else lists
// the characters themselves. Nothing for a code with a letter naming no set.
std::optional<std::u32string> ExpandCharset(QStringView content);
