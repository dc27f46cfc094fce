// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QRgb>
#include <QString>

#include <string>

namespace glyphoria {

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

// Reads <fontsDirectory>/<name>/font.dat the way the program does. Throws
// StripError with the program's description when it would refuse the
// descriptor, and also when the descriptor leaves out a line (the program
// would fill in a default) or describes a font no strip can be made of.
StripDescriptor ReadStripDescriptor(const QString& fontsDirectory, const QString& name);

}  // namespace glyphoria
