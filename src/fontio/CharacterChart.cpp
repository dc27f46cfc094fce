// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/CharacterChart.h"

#include <algorithm>
#include <memory>

#include <QHash>
#include <QSet>

namespace glyphoria {

namespace {

// Draws a chart of a font: a grid of cells, each with the char's hexadecimal code above its glyph.
// Picture works out the layout and hands over a Draw callable that paints the chart band by band.
// For a band, DrawRows finds the grid rows it touches and draws their cells whole, and Band::Put
// drops the pixels that lie outside it. Bands share no state but the layout, so they can be drawn
// in any order.
constexpr Rgb kPaper = 0xFFFFFFFFu;
constexpr Rgb kCellBack = 0xFFE8E8E8u;
constexpr Rgb kCaptionInk = 0xFF606060u;
constexpr Rgb kInk = 0xFF000000u;

// Where the cells lie, and which caption glyph draws each digit.
struct Layout {
    int ColumnWidth = 0;
    int RowHeight = 0;
    qint64 Rows = 0;
    QHash<char32_t, qsizetype> CaptionGlyphs;
};

Layout LayoutOf(const GlyphSet& font, const GlyphSet& captions) {
    Layout layout;
    // Six digits reach the highest code point, 10FFFF. Captions 3 wide need 6 * 4 - 1 = 23 pixels,
    // as no gap follows the last digit.
    const int captionWidth = 6 * (captions.Width() + 1) - 1;  // up to six digits
    layout.ColumnWidth = std::max(font.Width(), captionWidth) + 2 * CharacterChart::kPadding;
    // The three paddings lie above the caption, between caption and glyph, and below the glyph.
    layout.RowHeight = captions.Height() + font.Height() + 3 * CharacterChart::kPadding;
    // Rounds up, so one glyph past a full row opens another. An empty font still gets one row,
    // which keeps the picture from having no height.
    layout.Rows = std::max<qint64>(
        (qint64(font.Size()) + CharacterChart::kColumns - 1) / CharacterChart::kColumns, 1);
    for (qsizetype g = 0; g < captions.Size(); ++g)
        layout.CaptionGlyphs.insert(captions.Character(g), g);
    return layout;
}

// A band of the chart: rows [Top, Top + height) of it.
class Band {
public:
    Band(PixelImage& image, qint64 top) : image_(image), top_(top) {}
    void Put(int x, qint64 y, Rgb colour) {
        // The row is tested as 64 bits before it is narrowed to int, as a chart can be far taller
        // than a band.
        const qint64 row = y - top_;
        if (row < 0 || row >= image_.Height() || x < 0 || x >= image_.Width()) return;
        reinterpret_cast<Rgb*>(image_.Row(int(row)))[x] = colour;
    }

private:
    PixelImage& image_;
    qint64 top_;
};

void DrawGlyph(Band& band, const GlyphSet& set, qsizetype glyph, int left, qint64 top, Rgb ink,
               bool coloured) {
    for (int y = 0; y < set.Height(); ++y) {
        for (int x = 0; x < set.Width(); ++x) {
            const Rgb pixel = set.Pixel(glyph, x, y);
            if (pixel != 0) band.Put(left + x, top + y, coloured ? pixel : ink);
        }
    }
}

void DrawCell(Band& band, const GlyphSet& font, const GlyphSet& captions, const Layout& layout,
              qsizetype g) {
    const int left =
        int(g % CharacterChart::kColumns) * layout.ColumnWidth + CharacterChart::kPadding;
    const qint64 top = (g / CharacterChart::kColumns) * layout.RowHeight + CharacterChart::kPadding;
    int x = left;
    for (QChar digit : CharacterChart::Caption(font.Character(g))) {
        const qsizetype glyph = layout.CaptionGlyphs.value(digit.unicode(), -1);
        if (glyph >= 0) DrawGlyph(band, captions, glyph, x, top, kCaptionInk, false);
        // Moves on even when the captions lack the digit, so the others keep their places.
        x += captions.Width() + 1;
    }
    const qint64 glyphTop = top + captions.Height() + CharacterChart::kPadding;
    // The whole cell is shaded before the glyph is drawn, so its empty pixels show the cell's
    // extent.
    for (int y = 0; y < font.Height(); ++y) {
        for (int cx = 0; cx < font.Width(); ++cx) band.Put(left + cx, glyphTop + y, kCellBack);
    }
    DrawGlyph(band, font, g, left, glyphTop, kInk, font.Coloured);
}

// Draws the chart's rows [top, top + image.height()) into the image.
void DrawRows(const GlyphSet& font, const GlyphSet& captions, const Layout& layout,
              PixelImage& image, qint64 top) {
    image.Fill(kPaper);
    Band band(image, top);
    const qint64 firstRow = top / layout.RowHeight;
    // The band's last row is inclusive: with RowHeight 40, a band of 64 rows from 64 ends at 127
    // and touches grid rows 1 to 3.
    const qint64 lastRow = (top + image.Height() - 1) / layout.RowHeight;
    for (qint64 row = firstRow; row <= lastRow; ++row) {
        const qsizetype end =
            qsizetype(std::min<qint64>((row + 1) * CharacterChart::kColumns, font.Size()));
        for (qsizetype g = qsizetype(row * CharacterChart::kColumns); g < end; ++g)
            DrawCell(band, font, captions, layout, g);
    }
}

// The colours the chart can hold: its own four and a coloured font's.
QList<Rgb> ColoursOf(const GlyphSet& font) {
    QSet<Rgb> colours{kPaper, kCellBack, kCaptionInk, kInk};
    // Ends at once for a font that is not coloured. Past 256 colours no PNG palette can hold them,
    // so counting stops after the glyph that passes it.
    for (qsizetype g = 0; g < font.Size() && font.Coloured && colours.size() <= 256; ++g) {
        for (int y = 0; y < font.Height(); ++y) {
            for (int x = 0; x < font.Width(); ++x) {
                if (font.Pixel(g, x, y) != 0) colours.insert(font.Pixel(g, x, y) | 0xFF000000u);
            }
        }
    }
    return colours.values();
}

}  // namespace

QString CharacterChart::Caption(char32_t c) {
    // Pads to four digits but does not cut longer codes: 0x41 gives 0041, 0x1F600 gives 1F600.
    // Upper case matters, as the digits are looked up among the caption glyphs.
    return QStringLiteral("%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
}

PngPicture CharacterChart::Picture(const GlyphSet& font, const GlyphSet& captions) {
    auto layout = std::make_shared<const Layout>(LayoutOf(font, captions));
    PngPicture picture;
    picture.Width = qint64(kColumns) * layout->ColumnWidth;
    picture.Height = layout->Rows * layout->RowHeight;
    picture.Form = PngForm::For(ColoursOf(font));
    // Both sets are held by reference and must outlive the picture's Draw; the layout is kept
    // alive by the callable itself.
    picture.Draw = [&font, &captions, layout](PixelImage& band, qint64 top) {
        DrawRows(font, captions, *layout, band, top);
    };
    return picture;
}

}  // namespace glyphoria
