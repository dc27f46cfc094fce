// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "StripDescriptor.h"

#include <QDir>

#include "SourceText.h"
#include "StripError.h"
#include "base/Colour.h"
#include "base/Result.h"
#include "base/TextFile.h"
#include "fonts/FontLoader.h"
#include "fonts/FontRecord.h"

namespace glyphoria {

namespace {

// A shipped descriptor writes out every line: size, charset, type, key colour
// and comparison. The program would take black for a missing key colour and
// TEXT for a missing comparison; a font should say so rather than rely on it.
constexpr int kDescriptorLines = 5;
constexpr int kSizeLine = 1;
constexpr int kCharsetLine = 2;

}  // namespace

StripDescriptor ReadStripDescriptor(const QString& fontsDirectory, const QString& name) {
    StripDescriptor font;
    font.File = QDir(fontsDirectory).filePath(name + QStringLiteral("/font.dat"));

    const Result<FontRecord> record = FontLoader::ReadFontDescriptor(fontsDirectory, name);
    if (!record.Ok()) {
        // The description already names the file and the line.
        throw StripError{font.File, 0, record.Error().Description};
    }
    const Result<QStringList> lines = TextFile::ReadLines(font.File);
    if (!lines.Ok()) {
        throw StripError{font.File, 0, lines.Error().Description};
    }
    if (lines.Value().size() < kDescriptorLines) {
        throw StripError{font.File, 0,
                         QStringLiteral("has %1 lines; a shipped descriptor writes out all %2 "
                                        "(size, charset, type, key colour, comparison)")
                             .arg(lines.Value().size())
                             .arg(kDescriptorLines)};
    }

    const FontRecord& descriptor = record.Value();
    font.CellWidth = descriptor.GlyphWidth;
    font.CellHeight = descriptor.GlyphHeight;
    font.Characters = CodePoints(descriptor.Charset);  // as the art's characters are
    font.Picture = descriptor.Kind == kPicFont;
    font.Key = ToRgb(descriptor.KeyColor);
    font.CaseSensitive = descriptor.CompareMode == kBinaryCompare;

    if (font.CellWidth < 1 || font.CellHeight < 1) {
        throw StripError{font.File, kSizeLine,
                         QStringLiteral("cells of %1x%2 hold no pixel; a strip needs cells of at "
                                        "least 1x1")
                             .arg(font.CellWidth)
                             .arg(font.CellHeight)};
    }
    if (font.Characters.empty()) {
        throw StripError{font.File, kCharsetLine, QStringLiteral("the charset is empty")};
    }
    if (font.Characters.find_first_of(U" \t") != std::u32string::npos) {
        throw StripError{font.File, kCharsetLine,
                         QStringLiteral("the charset holds a blank; blanks are never looked up")};
    }
    return font;
}

}  // namespace glyphoria
