// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/SheetReader.h"

#include <QFileInfo>

#include "fontio/CodePage437.h"
#include "fontio/InputFile.h"
#include "fonts/FontShapeFile.h"

namespace glyphoria {

namespace {

// How many cells fit along a side of `size` pixels.
int CellsAlong(int size, int offset, int cell, int spacing) {
    // The last cell needs no gap after it, so one spacing is added to the room before dividing by
    // cell plus spacing. With 35 pixels, cells of 8 and gaps of 1, 36 / 9 gives 4 cells; with 34
    // pixels, 35 / 9 gives 3.
    const qint64 room = qint64(size) - offset + spacing;
    // Room for less than one whole cell, or an offset past the edge, gives 0 rather than a
    // negative count.
    return room < qint64(cell) + spacing ? 0 : int(room / (qint64(cell) + spacing));
}

}  // namespace

std::optional<QList<char32_t>> SheetReader::Order(const QString& name) {
    QList<char32_t> characters;
    if (name == u"ascii") {
        for (char32_t c = 32; c < 127; ++c) characters.append(c);
    } else if (name == u"cp437") {
        for (int code = 0; code < 256; ++code) characters.append(CodePage437::Character(code));
    } else {
        // The names match in lower case only; another name is no order at all, which differs from
        // an empty list.
        return std::nullopt;
    }
    return characters;
}

Result<GlyphSet> SheetReader::Read(const PixelImage& sheet, const Layout& layout,
                                   const QString& path) {
    const int columns =
        CellsAlong(sheet.Width(), layout.OffsetX, layout.CellWidth, layout.SpacingX);
    const int rows = CellsAlong(sheet.Height(), layout.OffsetY, layout.CellHeight, layout.SpacingY);
    if (columns == 0 || rows == 0) {
        return InputFile::Whole(
            path, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                           "the picture (%1 x %2) is smaller than one "
                                           "cell of %3 x %4 at %5,%6"),
                         {sheet.Width(), sheet.Height(), layout.CellWidth, layout.CellHeight,
                          layout.OffsetX, layout.OffsetY}));
    }
    // The rows are read below as arrays of Rgb, which needs four bytes a pixel whatever format the
    // sheet came in.
    const PixelImage picture = sheet.ConvertedTo(PixelImage::Format::Argb32);
    // The corner pixel is made opaque because the pixels compared with it are too.
    const Rgb key = layout.Key ? ToRgb(*layout.Key) : (picture.Pixel(0, 0) | 0xFF000000u);
    GlyphSet set(layout.CellWidth, layout.CellHeight);
    set.Name = QFileInfo(path).completeBaseName();
    // Cells beyond the last character are ignored, and characters beyond the last cell get no
    // glyph.
    const qsizetype cells =
        std::min<qsizetype>(qsizetype(columns) * rows, layout.Characters.size());
    for (qsizetype i = 0; i < cells; ++i) {
        const char32_t c = layout.Characters[i];
        // The first cell that draws a character wins; a later cell for the same one is skipped.
        if (!GlyphSet::Drawable(c) || set.Contains(c)) continue;
        // In a sheet of 16 columns, cell 35 is in column 3 of row 2; with cells 8 wide and gaps of
        // 1 it starts 27 pixels right of the offset.
        const int left = layout.OffsetX + int(i % columns) * (layout.CellWidth + layout.SpacingX);
        const int top = layout.OffsetY + int(i / columns) * (layout.CellHeight + layout.SpacingY);
        if (!set.HasRoomForOneMore()) {
            return InputFile::Whole(
                path,
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "more cells than one font can hold"),
                       {}));
        }
        const qsizetype glyph = set.Add(c);
        for (int y = 0; y < layout.CellHeight; ++y) {
            const auto* row = reinterpret_cast<const Rgb*>(picture.ConstRow(top + y)) + left;
            for (int x = 0; x < layout.CellWidth; ++x) {
                const Rgb pixel = row[x] | 0xFF000000u;
                // Alpha 128 and above counts as ink, 127 and below as background, so the stored
                // pixels have no half-tones of transparency.
                if (RgbAlpha(row[x]) >= 128 && pixel != key) set.SetPixel(glyph, x, y, pixel);
            }
        }
        // An empty cell draws nothing the renderer's missing glyph would not.
        if (set.IsBlank(glyph)) set.RemoveLast();
    }
    InkColours::Decide(set, layout.Kind);
    return set;
}

Result<FontShape> SheetReader::Spacing(const GlyphSet& set, std::optional<int> advance,
                                       const QStringList& advanceLines, const QString& path) {
    // Read as glyph lines of a shape file, the common glyph last so that
    // the file's line numbers stay what they are.
    QStringList lines;
    for (const QString& line : advanceLines) {
        const QString entry = line.trimmed();
        // "A 7" becomes "glyph A 7". Blank and "#" lines pass through without the keyword, each
        // still taking up one line.
        lines.append(entry.isEmpty() || entry.startsWith(u'#') ? entry
                                                               : QStringLiteral("glyph ") + entry);
    }
    // For a set 8 wide and 16 high without an advance given, this is "glyph * 8 0 16".
    lines.append(
        QStringLiteral("glyph * %1 0 %2").arg(advance.value_or(set.Width())).arg(set.Height()));
    Result<FontShape> shape =
        FontShapeFile::Parse(lines.join(u'\n'), set.Width(), set.Height(), path);
    if (!shape) return shape;
    shape.Value().HasMetrics = true;
    // The space stays even without a glyph: its cell is usually blank, so Read() drops it, but
    // text still needs its advance.
    shape.Value().Glyphs.removeIf(
        [&set](const auto& glyph) { return glyph.key() != U' ' && !set.Contains(glyph.key()); });
    shape.Value().DropCommon();
    return shape;
}

}  // namespace glyphoria
