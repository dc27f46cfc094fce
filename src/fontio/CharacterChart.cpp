// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/CharacterChart.h"

#include <algorithm>

#include <QHash>

namespace glyphoria {

namespace {

// Draws every glyph of a font in a grid, each on a grey cell under its code point in hexadecimal.
// Draw works out the image size from both fonts' cells, then does each entry in order: caption,
// grey cell, glyph. That order matters, as DrawGlyph skips background pixels and lets what is
// already there show through.
constexpr QRgb kPaper = 0xFFFFFFFFu;
constexpr QRgb kCellBack = 0xFFE8E8E8u;
constexpr QRgb kCaptionInk = 0xFF606060u;
constexpr QRgb kInk = 0xFF000000u;

// Maps a character to its glyph number, so each caption digit is found without a search.
QHash<char32_t, qsizetype> Index(const GlyphSet& set) {
    QHash<char32_t, qsizetype> index;
    for (qsizetype g = 0; g < set.Size(); ++g) index.insert(set.Character(g), g);
    return index;
}

void DrawGlyph(QImage& chart, const GlyphSet& set, qsizetype glyph, int left, int top, QRgb ink,
               bool coloured) {
    for (int y = 0; y < set.Height(); ++y) {
        for (int x = 0; x < set.Width(); ++x) {
            const QRgb pixel = set.Pixel(glyph, x, y);
            if (pixel != 0) chart.setPixel(left + x, top + y, coloured ? pixel : ink);
        }
    }
}

}  // namespace

QString CharacterChart::Caption(char32_t c) {
    // At least four digits: 0x41 gives "0041", 0x1F600 gives "1F600".
    return QStringLiteral("%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
}

QImage CharacterChart::Draw(const GlyphSet& font, const GlyphSet& captions) {
    const QHash<char32_t, qsizetype> captionGlyphs = Index(captions);
    // No gap after the last digit: captions 5 wide take 6 * 6 - 1 = 35 pixels.
    const int captionWidth = 6 * (captions.Width() + 1) - 1;  // up to six digits
    const int columnWidth = std::max(font.Width(), captionWidth) + 2 * kPadding;
    // One padding above the caption, one between caption and glyph, one below.
    const int rowHeight = captions.Height() + font.Height() + 3 * kPadding;
    const int rows = int((font.Size() + kColumns - 1) / kColumns);
    // An empty font still gets one blank row, so the image has a height.
    QImage chart(kColumns * columnWidth, std::max(rows, 1) * rowHeight, QImage::Format_RGB32);
    chart.fill(kPaper);
    for (qsizetype g = 0; g < font.Size(); ++g) {
        const int left = int(g % kColumns) * columnWidth + kPadding;
        const int top = int(g / kColumns) * rowHeight + kPadding;
        int x = left;
        for (QChar digit : Caption(font.Character(g))) {
            const qsizetype glyph = captionGlyphs.value(digit.unicode(), -1);
            if (glyph >= 0) DrawGlyph(chart, captions, glyph, x, top, kCaptionInk, false);
            // Moves on even when the caption font lacks the digit, which leaves a gap and keeps
            // the others in place.
            x += captions.Width() + 1;
        }
        const int glyphTop = top + captions.Height() + kPadding;
        for (int y = 0; y < font.Height(); ++y) {
            for (int cx = 0; cx < font.Width(); ++cx)
                chart.setPixel(left + cx, glyphTop + y, kCellBack);
        }
        DrawGlyph(chart, font, g, left, glyphTop, kInk, font.Coloured);
    }
    return chart;
}

}  // namespace glyphoria
