// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>
#include "base/Result.h"

#include <QString>
#include <QStringList>

#include "base/Colour.h"
#include "fonts/FontFolders.h"
#include "fonts/RenderSettings.h"
#include "fonts/StartValues.h"
#include "picturefiles/BmpForm.h"
#include "picturefiles/PictureFormat.h"
#include "render/PngBandWriter.h"

namespace glyphoria::cli {

// What a glyphoria-render command line asks for, checked as far as it can be
// without the fonts (the spacing text waits for the font's size).
struct RenderRequest {
    enum class Action { Render, ListFonts, CheckFonts, Help, Version };
    Action What = Action::Render;

    // Where the text comes from: the files (none, or "-": standard input),
    // the text given with --text, or the lines of a file (--lines).
    QStringList Inputs;
    std::optional<QString> Text;
    QString LinesFile;
    // The picture, "-" for standard output; with several pictures a
    // pattern holding {name} or {n}.
    QString Output;
    PictureFormat::Type Format = PictureFormat::kBmp;
    bool Json = false;

    // The window's start values are the defaults.
    FontFolders Fonts{QString()};
    QString Font = QStringLiteral("1");
    QString Spacing = QString::fromUtf16(start::kSpacingText);
    qint16 Zoom = start::kZoom;
    qint16 LeftMargin = start::kMargin;
    qint16 UpperMargin = start::kMargin;
    bool NoIndents = start::kNoIndents;
    bool Proportional = false;
    int TabSize = start::kTabSize;
    qint32 WrapWidth = 0;
    Alignment Align = Alignment::Left;
    bool AutoKern = false;
    std::optional<OutlineEffect> Outline;
    std::optional<ShadowEffect> Shadow;
    Colour ForeColor = start::kForeColor;
    Colour BackColor = start::kBackColor;
    qint64 Width = start::kPictureWidth;
    qint64 Height = start::kPictureHeight;
    bool Fit = false;
    bool Transparent = false;
    bool WarnMissing = false;
    bool Quiet = false;  // no progress line
    int PngLevel = PngOptions::kDefaultLevel;
    int BmpBits = BmpForm::kDirectBits;  // or BmpForm::kAuto, 1, 4, 8
    int Threads = 0;                     // 0: as many as pay

    // More than one picture: several inputs, or --lines.
    bool Batch() const { return Inputs.size() > 1 || !LinesFile.isEmpty(); }
};

// Reads the command line (the program's name first). The fonts are the
// program's (found from applicationDirectory) and the user's unless --fonts
// names a folder. What is wrong with a command line is a kBadUsage failure
// of one line.
Result<RenderRequest> ParseRequest(const QStringList& arguments,
                                   const QString& applicationDirectory);

// The full help, as --help prints it.
QString HelpText();

// A colour as users type it: RRGGBB, #RRGGBB, #RGB or a colour name
// ("orange"); nothing for anything else.
std::optional<Colour> ParseColour(const QString& text);

}  // namespace glyphoria::cli
