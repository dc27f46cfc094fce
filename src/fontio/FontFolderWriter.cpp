// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/FontFolderWriter.h"

#include <array>

#include <QDir>
#include <QHash>
#include <QSet>

#include "files/FolderReplacement.h"
#include "fonts/FontShapeFile.h"
#include "picturefiles/BmpEncoder.h"

namespace glyphoria {

namespace {

// Writes a glyph set as a font folder: a strip picture, a descriptor and, when the set has one, a
// shape file. Write refuses bad names, empty sets and oversized strips before it touches the
// folder, then WriteFiles fills a FolderReplacement that Commit puts in place. The key colour and
// the cells per row are chosen once and passed to strip and descriptor alike, since the descriptor
// has to describe that very strip. CellOrder likewise serves both, so the nth character listed
// names the nth cell. Indexed sets go straight to a palette BMP, others through Strip and
// BmpEncoder.
const QString kDescriptorName = QStringLiteral("font.dat");
const QString kStripName = QStringLiteral("font.bmp");

// Characters the font loader would read as a shorthand code or a prefix
// rather than literally, unless the set is written behind "x2:".
bool NeedsLiteralPrefix(const QString& charset) {
    // The size counts UTF-16 units. "AB" is short enough to pass for a code and is written as
    // "x2:AB", five units long; a set that itself begins with a prefix gets a second one in front.
    return charset.size() <= 4 || charset.startsWith(QStringLiteral("x2:")) ||
           charset.startsWith(QStringLiteral("x3:")) || charset.startsWith(QStringLiteral("xN:"));
}

// The cells in strip order. A set of one single character is listed twice:
// "x2:" and one letter would still be read as a code.
QList<qsizetype> CellOrder(const GlyphSet& set) {
    QList<qsizetype> order;
    for (qsizetype i = 0; i < set.Size(); ++i) order.append(i);
    // "A" alone would give "x2:A", still only four units, so it is listed as "AA" and written
    // "x2:AA". A character above 0xFFFF takes two units by itself and needs no second cell.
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
    const Result<QByteArray> strip = FontFolderWriter::StripFile(set, key, perRow);
    if (!strip) return strip.Error().InFile(folder.Shown(kStripName));
    if (auto failure = folder.WriteFile(kStripName, strip.Value())) return failure;
    if (auto failure = folder.WriteFile(kDescriptorName,
                                        FontFolderWriter::Descriptor(set, key, perRow).toUtf8()))
        return failure;
    if (set.Shape.IsEmpty()) return std::nullopt;
    return folder.WriteFile(FontShapeFile::kFileName, FontShapeFile::Format(set.Shape).toUtf8());
}

// The resolution every strip states: 100 dots an inch, what Qt's writer
// stated where there is no screen (an import by glyphoria-font; the window's
// font editor stated its screen's).
constexpr int kStripPixelsPerMetre = 3937;

// Which of the set's colour indexes some pixel has (Indexed sets).
std::array<bool, GlyphSet::kMaxIndexed> UsedIndexes(const GlyphSet& set) {
    std::array<bool, GlyphSet::kMaxIndexed> used{};
    if (set.Size() == 0) return used;
    const quint8* index = set.IndexesOf(0);
    // Counts on the indexes of all glyphs lying in one unbroken run from glyph 0, one byte a
    // pixel.
    const quint8* end = index + qint64(set.Size()) * set.Width() * set.Height();
    for (; index != end; ++index) used[*index] = true;
    return used;
}

// Where the cells lie in the strip picture.
struct StripLayout {
    QList<qsizetype> Order;  // the cells in strip order
    qsizetype PerRow = 1;
    qint64 Stride = 1;  // cell width + 1
    int Width = 1, Height = 1;

    // Five cells of 8 x 16 at two a row make 3 rows and 2 columns: the width is 2 * 9 - 1 = 17,
    // with no gap after the last column, and the height 3 * 17 = 51, with one key row above each
    // row of cells. The lower bounds keep the picture at least one pixel wide and one row of cells
    // high for an empty set.
    StripLayout(const GlyphSet& set, qsizetype cellsPerRow)
        : Order(CellOrder(set)),
          PerRow(std::max<qsizetype>(cellsPerRow, 1)),
          Stride(qint64(set.Width()) + 1) {
        const qsizetype rows = std::max<qsizetype>((Order.size() + PerRow - 1) / PerRow, 1);
        const qsizetype columns = std::min<qsizetype>(Order.size(), PerRow);
        Width = int(std::max<qint64>(columns * Stride - 1, 1));
        Height = int(rows * (set.Height() + 1));
    }
};

// Overwrites bytes in place, lowest first; the array must already reach at + size.
void PutLittleEndian(QByteArray& bytes, qsizetype at, quint32 value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = char(value >> (8 * i));
}

// The strip of an Indexed set as a palette BMP: the bytes BmpEncoder makes of
// Strip() (its colours in the order they first appear, row by row from the
// top; 4 bits a pixel for up to 16 colours, else 8), made from the cells
// without the strip at four bytes a pixel.
QByteArray PaletteStripFile(const GlyphSet& set, Rgb key, const StripLayout& layout) {
    constexpr int kNone = -1;
    // The strip's palette index of each of the set's colour indexes.
    std::array<int, GlyphSet::kMaxIndexed> paletteOf;
    paletteOf.fill(kNone);
    const std::vector<Rgb>& colours = set.Colours();
    const std::array<bool, GlyphSet::kMaxIndexed> used = UsedIndexes(set);
    QList<Rgb> palette{key};  // the first row is the key colour
    // Background pixels take the key colour, so colour index 0 shares palette entry 0 with the
    // gaps and key rows.
    paletteOf[0] = 0;
    QHash<Rgb, int> known{{key, 0}};
    qsizetype unplaced = 0;
    // Index 0 is placed already, so the count starts at 1. Only indexes that some pixel has are
    // counted; an unused colour would otherwise keep the scan below from stopping early.
    for (size_t i = 1; i < colours.size(); ++i) unplaced += used[i] ? 1 : 0;
    const int width = set.Width(), height = set.Height();
    // The palette in the order of a scan from the top, which stops once every
    // colour is placed.
    for (qsizetype first = 0; first < layout.Order.size() && unplaced > 0; first += layout.PerRow) {
        const qsizetype last = std::min<qsizetype>(first + layout.PerRow, layout.Order.size());
        for (int y = 0; y < height && unplaced > 0; ++y) {
            // Goes across all cells of the row before the next pixel line, not cell by cell,
            // because the order of first appearance is that of the finished strip.
            for (qsizetype cell = first; cell < last; ++cell) {
                const quint8* row = set.IndexesOf(layout.Order[cell]) + qint64(y) * width;
                for (int x = 0; x < width; ++x) {
                    const quint8 index = row[x];
                    if (paletteOf[index] != kNone) continue;
                    const Rgb colour = colours[index] | 0xFF000000u;
                    // Indexes whose colours are equal once made opaque share one palette entry.
                    // Each still counts as placed, so the count reaches zero even when the palette
                    // is shorter than the list of used indexes.
                    auto found = known.constFind(colour);
                    if (found == known.constEnd()) {
                        // At most kMaxIndexed: the key stands for the background, index 0.
                        found = known.insert(colour, int(palette.size()));
                        palette.append(colour);
                    }
                    paletteOf[index] = *found;
                    --unplaced;
                }
            }
        }
    }
    const int bits = palette.size() <= 16 ? 4 : 8;
    const qint64 rowBytes = bits == 4 ? (layout.Width + 1) / 2 : layout.Width;
    // BMP rows fill whole groups of four bytes: a strip 17 pixels wide takes 9 bytes at 4 bits,
    // padded to 12, or 17 bytes at 8 bits, padded to 20.
    const qint64 paddedRow = (rowBytes + 3) / 4 * 4;
    constexpr int kFileHeader = 14, kInfoHeader = 40;
    const qint64 offset = kFileHeader + kInfoHeader + 4 * palette.size();
    const qint64 imageBytes = paddedRow * layout.Height;
    // The zero fill matters: header fields not set below stay 0, among them the compression field,
    // where 0 means plain pixels, and so do the fourth byte of each palette entry and the padding
    // of each row.
    QByteArray file(offset + imageBytes, '\0');
    file[0] = 'B';
    file[1] = 'M';
    PutLittleEndian(file, 2, quint32(offset + imageBytes), 4);
    PutLittleEndian(file, 10, quint32(offset), 4);
    PutLittleEndian(file, 14, kInfoHeader, 4);
    PutLittleEndian(file, 18, quint32(layout.Width), 4);
    // A positive height tells readers that the rows are stored bottom row first, which the loop
    // over y below must match.
    PutLittleEndian(file, 22, quint32(layout.Height), 4);
    PutLittleEndian(file, 26, 1, 2);  // planes
    PutLittleEndian(file, 28, quint32(bits), 2);
    PutLittleEndian(file, 34, quint32(imageBytes), 4);
    PutLittleEndian(file, 38, quint32(kStripPixelsPerMetre), 4);
    PutLittleEndian(file, 42, quint32(kStripPixelsPerMetre), 4);
    PutLittleEndian(file, 46, quint32(palette.size()), 4);
    PutLittleEndian(file, 50, quint32(palette.size()), 4);
    for (qsizetype i = 0; i < palette.size(); ++i) {
        const qsizetype at = kFileHeader + kInfoHeader + 4 * i;
        file[at] = char(RgbBlue(palette[i]));
        file[at + 1] = char(RgbGreen(palette[i]));
        file[at + 2] = char(RgbRed(palette[i]));
    }
    // Rows from the bottom of the picture up; the picture's rows, first the
    // key row above each row of cells, then the cells' rows with the key
    // colour in the gaps between them.
    std::vector<quint8> line(size_t(layout.Width) + 1);
    uchar* out = reinterpret_cast<uchar*>(file.data()) + offset;
    for (int y = layout.Height - 1; y >= 0; --y, out += paddedRow) {
        // Entry 0 is the key colour, so key rows, gaps and the empty places after the last cell
        // need no drawing of their own.
        std::fill(line.begin(), line.end(), quint8(0));
        // -1 marks a key row. With cells 16 high, y = 0 and y = 17 give -1, and y = 18 gives 0,
        // the top line of the second row of cells.
        const int inCell = y % (height + 1) - 1;
        if (inCell >= 0) {
            const qsizetype first = qsizetype(y / (height + 1)) * layout.PerRow;
            const qsizetype last = std::min<qsizetype>(first + layout.PerRow, layout.Order.size());
            quint8* to = line.data();
            for (qsizetype cell = first; cell < last; ++cell, to += layout.Stride) {
                const quint8* row = set.IndexesOf(layout.Order[cell]) + qint64(inCell) * width;
                // Relies on the scan above having placed each index found here; a leftover kNone
                // would turn into entry 255.
                for (int x = 0; x < width; ++x) to[x] = quint8(paletteOf[row[x]]);
            }
        }
        if (bits == 8) {
            std::copy(line.begin(), line.begin() + layout.Width, out);
            continue;
        }
        // The left pixel goes in the high half of the byte. At an odd width the last byte reads
        // one past the strip, which is why the line has a spare element; it stays 0.
        for (qint64 x = 0; x < rowBytes; ++x) out[x] = uchar(line[2 * x] << 4 | line[2 * x + 1]);
    }
    return file;
}

}  // namespace

std::optional<Reason> FontFolderWriter::NameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the name is empty"), {});
    // This also stops "." and "..", which would name the parent folder itself or the one above it.
    if (name.startsWith(u'.') || name.startsWith(u'_')) {
        return Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                        "names starting with \".\" or \"_\" are not listed"),
                      {});
    }
    if (name != name.trimmed())
        return Reason(
            QT_TRANSLATE_NOOP("glyphoria::Reason", "the name starts or ends with a blank"), {});
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) {
            return Reason(
                QT_TRANSLATE_NOOP("glyphoria::Reason",
                                  "the name holds a path separator or a control character"),
                {});
        }
    }
    // File systems count bytes, not characters.
    if (name.toUtf8().size() > kLongestName) {
        return Reason(
            QT_TRANSLATE_NOOP("glyphoria::Reason", "the name is longer than %1 bytes in UTF-8"),
            {kLongestName});
    }
    return std::nullopt;
}

// Replaces first, then trims, then strips the front: "  .a/b" becomes ".a-b" and at last "a-b". A
// name of nothing but dots and underscores ends up empty and is called "font".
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
    // A row of n cells is n * stride - 1 wide, as the last has no gap, hence the + 1. With a limit
    // of 100 and glyphs 8 wide, 101 / 9 gives 11 cells, 98 pixels wide. The result is never 0,
    // since callers divide by it.
    return std::max<qsizetype>(qsizetype((kMaxStripSide + 1) / stride), 1);
}

Colour FontFolderWriter::KeyFor(const GlyphSet& set) {
    // The colours the strip would show the pixels in: the background as black.
    QSet<Rgb> used;
    if (set.Indexed()) {
        const std::array<bool, GlyphSet::kMaxIndexed> indexes = UsedIndexes(set);
        for (size_t i = 0; i < set.Colours().size(); ++i) {
            // Only colours that some pixel has are ruled out; one merely listed in the set may
            // still be the key. Alpha is forced on because the strip stores opaque colours, so
            // that is the form in which a clash would show.
            if (indexes[i]) used.insert(set.Colours()[i] | 0xFF000000u);
        }
    } else {
        for (qsizetype g = 0; g < set.Size(); ++g) {
            for (int y = 0; y < set.Height(); ++y) {
                for (int x = 0; x < set.Width(); ++x) used.insert(set.Pixel(g, x, y) | 0xFF000000u);
            }
        }
    }
    const Colour preferred[] = {RgbColour(255, 0, 255), RgbColour(0, 255, 255),
                                RgbColour(255, 255, 0), RgbColour(0, 255, 0), RgbColour(0, 0, 0)};
    // A pixel in the key colour is read back as background and would vanish from its glyph, so the
    // first colour free of pixels is taken. Only when all five are in use are the colour values
    // tried one by one from 1 upward.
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
    // Written only when the strip wraps; a strip of a single row has no such line.
    if (cellsPerRow < CellOrder(set).size()) text += QStringLiteral("cols:%1\n").arg(cellsPerRow);
    return text;
}

PixelImage FontFolderWriter::Strip(const GlyphSet& set, Colour key, qsizetype cellsPerRow) {
    const StripLayout layout(set, cellsPerRow);
    const QList<qsizetype>& order = layout.Order;
    const qint64 stride = layout.Stride;
    const qsizetype perRow = layout.PerRow;
    PixelImage strip(layout.Width, layout.Height, PixelImage::Format::Rgb32);
    strip.Fill(ToRgb(key));
    for (qsizetype i = 0; i < order.size(); ++i) {
        const int left = int((i % perRow) * stride);
        // The + 1 skips the key row above the cells. With 8 x 16 glyphs at two a row, cell 3 lands
        // at left 9 and top 18.
        const int top = int((i / perRow) * (set.Height() + 1) + 1);
        for (int y = 0; y < set.Height(); ++y) {
            auto* line = reinterpret_cast<Rgb*>(strip.Row(top + y)) + left;
            for (int x = 0; x < set.Width(); ++x) {
                const Rgb pixel = set.Pixel(order[i], x, y);
                // Only an all-zero pixel is background and keeps the key colour. Opaque black is
                // 0xFF000000, not zero, so it is drawn.
                if (pixel != 0) line[x] = pixel | 0xFF000000u;
            }
        }
    }
    // Few colours (every one-colour font) fit a palette: a file a quarter the size.
    const PixelImage indexed = strip.ConvertedTo(PixelImage::Format::Indexed8);
    // A null picture means the conversion gave no palette version, and the 32-bit strip is used as
    // it is.
    return indexed.IsNull() ? strip : indexed;
}

Result<QByteArray> FontFolderWriter::StripFile(const GlyphSet& set, Colour key,
                                               qsizetype cellsPerRow) {
    if (set.Indexed()) return PaletteStripFile(set, ToRgb(key), StripLayout(set, cellsPerRow));
    QByteArray bytes = BmpEncoder::Encode(Strip(set, key, cellsPerRow), kStripPixelsPerMetre);
    if (bytes.isEmpty())
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "too large to hold in memory"), {})};
    return bytes;
}

std::optional<Failure> FontFolderWriter::Write(const GlyphSet& set, const QString& parent,
                                               const QString& name, bool replace) {
    if (auto problem = NameProblem(name)) {
        return Failure{kBadFileName, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "\"%1\": %2"),
                                            {name, *problem})};
    }
    if (set.Size() == 0)
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the font has no glyphs"), {})};
    const qsizetype perRow = CellsPerRow(set);
    const qint64 stripHeight =
        (qint64(CellOrder(set).size()) + perRow - 1) / perRow * (set.Height() + 1);
    // Counts a gap after the last column too, so it comes out one pixel wider than the strip
    // StripLayout makes.
    const qint64 stripWidth = std::min<qint64>(CellOrder(set).size(), perRow) * (set.Width() + 1);
    // CellsPerRow already keeps rows within the side limit unless a single cell is too wide, which
    // the width test catches. The bytes are reckoned at four a pixel, the form in which Strip
    // builds the picture.
    if (set.Width() >= kMaxStripSide || stripHeight > kMaxStripSide ||
        stripWidth * stripHeight * 4 > PictureCheck::kMaxPixelBytes) {
        return Failure{kOverflow,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                "%1 glyphs of %2 x %3 do not fit in a glyph "
                                                "strip of at most %4 x %4 pixels and %5 MB"),
                              {set.Size(), set.Width(), set.Height(), kMaxStripSide,
                               PictureCheck::kMaxPixelBytes >> 20})};
    }
    FolderReplacement folder(QDir(parent).filePath(name), replace);
    if (auto failure = folder.Open()) {
        // Only a name already in use gets the message of its own; other failures to open are
        // passed on unchanged.
        if (!folder.Taken()) return failure;
        return Failure{
            kFileExists,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "a font of that name exists"), {}),
            folder.Shown()};
    }
    // Commit has to come last: a failed write returns before it, so an incomplete set of files is
    // not put in place.
    if (auto failure = WriteFiles(set, folder)) return failure;
    return folder.Commit();
}

}  // namespace glyphoria
