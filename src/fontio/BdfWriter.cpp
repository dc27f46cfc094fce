// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/BdfWriter.h"

#include <QFileInfo>

#include "files/OutputFileSet.h"
#include "fontio/GlyphPlacement.h"

namespace glyphoria {

namespace {

// The name's words as one XLFD field: no hyphens, no quotes.
QString XlfdField(QString name) {
    name.replace(u'-', u' ').remove(u'"').remove(u'*').remove(u'?');
    return name.simplified();
}

void AppendGlyph(QByteArray& text, const GlyphSet& set, qsizetype glyph, char32_t c, int descent) {
    text += QStringLiteral(
                "STARTCHAR U+%1\nENCODING %2\nSWIDTH %3 0\nDWIDTH %4 0\n"
                "BBX %4 %5 0 %6\nBITMAP\n")
                .arg(quint32(c), 4, 16, QLatin1Char('0'))
                .arg(quint32(c))
                .arg(set.Width() * 1000 / std::max(set.Height(), 1))
                .arg(set.Width())
                .arg(set.Height())
                .arg(-descent)
                .toUpper()
                .toLatin1();
    const int rowBytes = (set.Width() + 7) / 8;
    QByteArray row(rowBytes, '\0');
    for (int y = 0; y < set.Height(); ++y) {
        row.fill('\0');
        if (glyph >= 0) {
            for (int x = 0; x < set.Width(); ++x) {
                if (set.Pixel(glyph, x, y) != 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        text += row.toHex().toUpper();
        text += '\n';
    }
    text += "ENDCHAR\n";
}

}  // namespace

QByteArray BdfWriter::Text(const GlyphSet& set, const QString& name) {
    const int baseline = GlyphPlacement::Baseline(set);
    const int descent = set.Height() - baseline;
    const QString family = XlfdField(name);
    QByteArray text;
    text += QStringLiteral(
                "STARTFONT 2.1\n"
                "FONT -Glyphoria-%1-Medium-R-Normal--%2-%3-72-72-C-%4-ISO10646-1\n"
                "SIZE %2 72 72\n"
                "FONTBOUNDINGBOX %5 %2 0 %6\n"
                "STARTPROPERTIES 8\n"
                "FAMILY_NAME \"%1\"\n"
                "PIXEL_SIZE %2\n"
                "FONT_ASCENT %7\n"
                "FONT_DESCENT %8\n"
                "SPACING \"C\"\n"
                "AVERAGE_WIDTH %4\n"
                "CHARSET_REGISTRY \"ISO10646\"\n"
                "CHARSET_ENCODING \"1\"\n"
                "ENDPROPERTIES\n"
                "CHARS %9\n")
                .arg(family)
                .arg(set.Height())
                .arg(set.Height() * 10)
                .arg(set.Width() * 10)
                .arg(set.Width())
                .arg(-descent)
                .arg(baseline)
                .arg(descent)
                .arg(set.Size() + 1)
                .toUtf8();
    AppendGlyph(text, set, -1, U' ', descent);
    for (qsizetype g = 0; g < set.Size(); ++g) AppendGlyph(text, set, g, set.Character(g), descent);
    text += "ENDFONT\n";
    return text;
}

std::optional<Failure> BdfWriter::Write(const GlyphSet& set, const QString& path,
                                        const QString& name, bool replace, OutputFileSet& files) {
    return files.Write(path, Text(set, name), replace);
}

std::optional<Failure> BdfWriter::Write(const GlyphSet& set, const QString& path,
                                        const QString& name, bool replace) {
    OutputFileSet files;
    if (auto failure = Write(set, path, name, replace, files)) return failure;
    return files.Commit();
}

}  // namespace glyphoria
