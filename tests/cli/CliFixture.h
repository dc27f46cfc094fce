// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "FixtureFont.h"
#include "base/TextFile.h"
#include "cli/RenderCommand.h"
#include "fonts/FontLoader.h"
#include "fonts/SharedState.h"
#include "picturefiles/PictureReader.h"
#include "render/RenderSurfaces.h"

namespace glyphoria {

// A fonts directory with two tiny fonts and a document, for driving
// glyphoria-render in-process and as a program.
class CliFixture {
public:
    CliFixture() {
        // Alpha: PIC, 3 x 3, text comparison. beta: FNT, 3 x 3, binary comparison.
        fixture::WriteDescriptor(fixture::WriteFont(
            FontsDirectory() + "/Alpha",
            fixture::Picture({"xxxxxxxxxxx", "rrrxbbbxyyy", "r.rxb.bxy.y", "rrrxbbbxyyy"}), 3, 3,
            "ABZ", kPicFont, fixture::kKey, kTextCompare));
        fixture::WriteDescriptor(
            fixture::WriteFont(FontsDirectory() + "/beta",
                               fixture::Picture({"xxxxxxx", "wgwxdwd", "g.gxw.w", "wgwxdkd"}), 3, 3,
                               "AB", kFntFont, fixture::kKey, kBinaryCompare));
        QFile document(DocumentPath());
        if (!document.open(QIODevice::WriteOnly)) qFatal("cannot write the fixture document");
        document.write(kDocumentBytes);
    }

    // As a text editor here saves it: LF line ends, none after the last line.
    static constexpr const char* kDocumentBytes = "AB\nZ zA\n\nBA";
    static QString Document() { return QStringLiteral("AB\r\nZ zA\r\n\r\nBA\r\n"); }

    QString FontsDirectory() const { return dir_.path() + "/fonts"; }
    QString DocumentPath() const { return dir_.filePath("document.txt"); }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The picture the window shows for the document with these settings.
    PixelImage WindowPicture(int fontNumber, const RenderSettings& settings,
                             QSize size = {453, 293}) const {
        SharedState state;
        if (LoadFonts(FontsDirectory(), state) || !state.SelectFont(fontNumber)) return {};
        RenderSurfaces surfaces;
        surfaces.Output.Resize(size.width(), size.height());
        surfaces.Output.SetBackColor(settings.BackColor);
        if (RenderText(Document(), state.CurrentFont, settings, surfaces)) return {};
        return surfaces.Output.Image();
    }

    // The settings glyphoria-render starts from for the fixture fonts (of
    // height 3): the window's own start settings, so that a start value
    // changed in the core is followed by both or fails here.
    static RenderSettings StartSettings() {
        FontRecord font;
        font.GlyphHeight = 3;
        font.GlyphWidth = 3;
        return SharedState::StartSettings(font, false);
    }

private:
    QTemporaryDir dir_;
};

// The same picture, pixel for pixel (alpha aside: BMP files have none).
inline bool SamePixels(const PixelImage& a, const PixelImage& b) {
    if (a.IsNull() || a.Size() != b.Size()) return false;
    const PixelImage x = a.ConvertedTo(PixelImage::Format::Rgb32);
    const PixelImage y = b.ConvertedTo(PixelImage::Format::Rgb32);
    for (int row = 0; row < x.Height(); ++row) {
        for (int column = 0; column < x.Width(); ++column) {
            if ((x.Pixel(column, row) | 0xFF000000u) != (y.Pixel(column, row) | 0xFF000000u))
                return false;
        }
    }
    return true;
}

// What one in-process run of glyphoria-render did.
struct CliOutcome {
    int Code = -1;
    QString Out;
    QString Err;
    QByteArray Picture;  // what went to standard output as bytes ("-o -")
};

// Runs glyphoria-render in-process with the arguments (the program's name
// is added) and `input` on standard input.
inline CliOutcome RunCli(const QStringList& arguments, const QByteArray& input = {},
                         qint64 streamAboveBytes = glyphoria::cli::PictureOutput::kStreamAboveBytes,
                         glyphoria::cli::Progress::Settings progress = {}) {
    QBuffer standardInput;
    standardInput.setData(input);
    standardInput.open(QIODevice::ReadOnly);
    QBuffer standardOutput;
    standardOutput.open(QIODevice::WriteOnly);
    CliOutcome outcome;
    QTextStream out(&outcome.Out);
    QTextStream err(&outcome.Err);
    // An application directory without fonts: every test names its own.
    const glyphoria::cli::RenderCommand command(QStringLiteral("/nonexistent"), streamAboveBytes,
                                                progress);
    outcome.Code = command.Run(QStringList{QStringLiteral("glyphoria-render")} + arguments,
                               standardInput, standardOutput, out, err);
    outcome.Picture = standardOutput.data();
    return outcome;
}

inline PixelImage ReadPicture(const QString& path) {
    const Result<PixelImage> picture = PictureReader::Load(path);
    return picture.Ok() ? picture.Value() : PixelImage();
}

}  // namespace glyphoria
