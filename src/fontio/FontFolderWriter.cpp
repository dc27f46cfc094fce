// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/FontFolderWriter.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include "files/FolderReplacement.h"
#include "fonts/FontShapeFile.h"
#include "picturefiles/BmpEncoder.h"

namespace glyphoria {

namespace {

const QString kDescriptorName = QStringLiteral("font.dat");
const QString kStripName = QStringLiteral("font.bmp");

// Characters the font loader would read as a shorthand code or a prefix
// rather than literally, unless the set is written behind "x2:".
bool NeedsLiteralPrefix(const QString& charset) {
    return charset.size() <= 4 || charset.startsWith(QStringLiteral("x2:")) ||
           charset.startsWith(QStringLiteral("x3:")) || charset.startsWith(QStringLiteral("xN:"));
}

// The cells in strip order. A set of one single character is listed twice:
// "x2:" and one letter would still be read as a code.
QList<qsizetype> CellOrder(const GlyphSet& set) {
    QList<qsizetype> order;
    for (qsizetype i = 0; i < set.Size(); ++i) order.append(i);
    if (set.Size() == 1 && set.Character(0) <= 0xFFFF) order.append(0);
    return order;
}

QString CharsetText(const GlyphSet& set) {
    QString text;
    for (qsizetype cell : CellOrder(set)) text += QChar::fromUcs4(set.Character(cell));
    return NeedsLiteralPrefix(text) ? QStringLiteral("x2:") + text : text;
}

[[nodiscard]] std::optional<Failure> WriteFiles(const GlyphSet& set, FolderReplacement& folder) {
    const Colour key = FontFolderWriter::KeyFor(set);
    const qsizetype perRow = FontFolderWriter::CellsPerRow(set);
    // 100 dots an inch, what the strips written by the program have always stated.
    constexpr int kStripPixelsPerMetre = 3937;
    const QByteArray strip =
        BmpEncoder::Encode(FontFolderWriter::Strip(set, key, perRow), kStripPixelsPerMetre);
    if (strip.isEmpty())
        return Failure{kOverflow, QStringLiteral("the glyphs do not fit a BMP strip"),
                       folder.Shown(kStripName)};
    if (auto failure = folder.WriteFile(kStripName, strip)) return failure;
    if (auto failure = folder.WriteFile(kDescriptorName,
                                        FontFolderWriter::Descriptor(set, key, perRow).toUtf8()))
        return failure;
    if (set.Shape.IsEmpty()) return std::nullopt;
    return folder.WriteFile(FontShapeFile::kFileName, FontShapeFile::Format(set.Shape).toUtf8());
}

}  // namespace

std::optional<QString> FontFolderWriter::NameProblem(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("the name is empty");
    if (name.startsWith(u'.') || name.startsWith(u'_')) {
        return QStringLiteral("names starting with \".\" or \"_\" are not listed");
    }
    if (name != name.trimmed()) return QStringLiteral("the name starts or ends with a blank");
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) {
            return QStringLiteral("the name holds a path separator or a control character");
        }
    }
    // File systems count bytes, not characters.
    if (name.toUtf8().size() > kLongestName) {
        return QStringLiteral("the name is longer than %1 bytes in UTF-8").arg(kLongestName);
    }
    return std::nullopt;
}

QString FontFolderWriter::SafeName(const QString& name) {
    QString safe;
    for (QChar c : name) {
        const bool bad =
            c.category() == QChar::Other_Control || QStringLiteral("/\\<>:\"|?*").contains(c);
        safe += bad ? QChar(u'-') : c;
    }
    safe = safe.trimmed();
    while (safe.startsWith(u'.') || safe.startsWith(u'_')) safe = safe.mid(1).trimmed();
    while (safe.toUtf8().size() > kLongestName) safe.chop(1);
    return safe.isEmpty() ? QStringLiteral("font") : safe;
}

qsizetype FontFolderWriter::CellsPerRow(const GlyphSet& set) {
    const qsizetype cells = CellOrder(set).size();
    const qint64 stride = qint64(set.Width()) + 1;
    if (cells * stride - 1 <= kMaxStripSide) return std::max<qsizetype>(cells, 1);
    return std::max<qsizetype>(qsizetype((kMaxStripSide + 1) / stride), 1);
}

Colour FontFolderWriter::KeyFor(const GlyphSet& set) {
    QSet<Rgb> used;
    for (qsizetype g = 0; g < set.Size(); ++g) {
        for (int y = 0; y < set.Height(); ++y) {
            for (int x = 0; x < set.Width(); ++x) used.insert(set.Pixel(g, x, y) | 0xFF000000u);
        }
    }
    const Colour preferred[] = {RgbColour(255, 0, 255), RgbColour(0, 255, 255),
                                RgbColour(255, 255, 0), RgbColour(0, 255, 0), RgbColour(0, 0, 0)};
    for (Colour colour : preferred) {
        if (!used.contains(ToRgb(colour))) return colour;
    }
    Colour colour = 1;
    while (used.contains(ToRgb(colour))) colour = Colour(colour.Value() + 1);
    return colour;
}

QString FontFolderWriter::Descriptor(const GlyphSet& set, Colour key, qsizetype cellsPerRow) {
    const Rgb k = ToRgb(key);
    QString text =
        QStringLiteral("sz:%1,%2\nchrs:%3\ntype:%4\ncolor:%5,%6,%7\ncomp:%8\n")
            .arg(set.Width())
            .arg(set.Height())
            .arg(CharsetText(set), set.Coloured ? QStringLiteral("PIC") : QStringLiteral("FNT"))
            .arg(RgbRed(k))
            .arg(RgbGreen(k))
            .arg(RgbBlue(k))
            .arg(set.CompareMode == kTextCompare ? QStringLiteral("TEXT") : QStringLiteral("BIN"));
    if (cellsPerRow < CellOrder(set).size()) text += QStringLiteral("cols:%1\n").arg(cellsPerRow);
    return text;
}

PixelImage FontFolderWriter::Strip(const GlyphSet& set, Colour key, qsizetype cellsPerRow) {
    const QList<qsizetype> order = CellOrder(set);
    const qint64 stride = qint64(set.Width()) + 1;
    const qsizetype perRow = std::max<qsizetype>(cellsPerRow, 1);
    const qsizetype rows = std::max<qsizetype>((order.size() + perRow - 1) / perRow, 1);
    const qsizetype columns = std::min<qsizetype>(order.size(), perRow);
    PixelImage strip(int(std::max<qint64>(columns * stride - 1, 1)), int(rows * (set.Height() + 1)),
                     PixelImage::Format::Rgb32);
    strip.Fill(ToRgb(key));
    for (qsizetype i = 0; i < order.size(); ++i) {
        const int left = int((i % perRow) * stride);
        const int top = int((i / perRow) * (set.Height() + 1) + 1);
        for (int y = 0; y < set.Height(); ++y) {
            auto* line = reinterpret_cast<Rgb*>(strip.Row(top + y)) + left;
            for (int x = 0; x < set.Width(); ++x) {
                const Rgb pixel = set.Pixel(order[i], x, y);
                if (pixel != 0) line[x] = pixel | 0xFF000000u;
            }
        }
    }
    // Few colours (every one-colour font) fit a palette: a file a quarter the size.
    const PixelImage indexed = strip.ConvertedTo(PixelImage::Format::Indexed8);
    return indexed.IsNull() ? strip : indexed;
}

std::optional<Failure> FontFolderWriter::Write(const GlyphSet& set, const QString& parent,
                                               const QString& name, bool replace) {
    if (auto problem = NameProblem(name)) {
        return Failure{kBadFileName, QStringLiteral("\"%1\": %2").arg(name, *problem)};
    }
    if (set.Size() == 0) return Failure{kInvalidArgument, QStringLiteral("the font has no glyphs")};
    const qsizetype perRow = CellsPerRow(set);
    const qint64 stripHeight =
        (qint64(CellOrder(set).size()) + perRow - 1) / perRow * (set.Height() + 1);
    const qint64 stripWidth = std::min<qint64>(CellOrder(set).size(), perRow) * (set.Width() + 1);
    if (set.Width() >= kMaxStripSide || stripHeight > kMaxStripSide ||
        stripWidth * stripHeight * 4 > PictureCheck::kMaxPixelBytes) {
        return Failure{kOverflow, QStringLiteral("%1 glyphs of %2 x %3 do not fit in a glyph "
                                                 "strip of at most %4 x %4 pixels and %5 MB")
                                      .arg(set.Size())
                                      .arg(set.Width())
                                      .arg(set.Height())
                                      .arg(kMaxStripSide)
                                      .arg(PictureCheck::kMaxPixelBytes >> 20)};
    }
    FolderReplacement folder(QDir(parent).filePath(name), replace);
    if (auto failure = folder.Open()) {
        if (!folder.Taken()) return failure;
        return Failure{kPermissionDenied,
                       QStringLiteral("a font of that name exists (--force replaces it)"),
                       folder.Shown()};
    }
    if (auto failure = WriteFiles(set, folder)) return failure;
    return folder.Commit();
}

}  // namespace glyphoria
