// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "LiteralRenderer.h"

#include <algorithm>
#include <cmath>

#include "picturefiles/PictureReader.h"
#include "render/FntColour.h"
#include "render/Surface.h"

namespace glyphoria {

namespace {

// Draws a text one pixel at a time into a picture of fixed size. LiteralRender walks the code
// points with a line and a column counter, finds a character's glyph through Position, which goes
// by SameCharacter, and paints the glyph's strip cell, with FntColour choosing the colours for an
// FNT font. The zoom comes last and works on the finished picture, so margins and gaps are
// enlarged along with the glyphs.
bool SameCharacter(char32_t a, char32_t b, Comparison compareMode) {
    if (compareMode == kBinaryCompare) return a == b;
    return QString::fromUcs4(&a, 1).compare(QString::fromUcs4(&b, 1), Qt::CaseInsensitive) == 0;
}

// The 1-based position of the first occurrence of c in the set, 0 when absent.
qint64 Position(char32_t c, const QList<uint>& charset, Comparison compareMode) {
    for (qsizetype i = 0; i < charset.size(); ++i) {
        if (SameCharacter(c, charset[i], compareMode)) return i + 1;
    }
    return 0;
}

}  // namespace

Colour FntColour(Colour pixel, Colour fore) {
    qint16 rp = 0, gp = 0, bp = 0, rf = 0, gf = 0, bf = 0;
    SplitRgb(pixel, rp, gp, bp);
    SplitRgb(fore, rf, gf, bf);
    // A grey of 128 gives (384 + 3) / 3 - 1 = 128 and the factor 2, so a fore component of 100
    // becomes 200 and one of 200 is capped at 255. Black gives 0, which must not reach the
    // division.
    const int brightness = (rp + gp + bp + 3) / 3 - 1;
    const auto tint = [&](int component) {
        if (brightness <= 0) return component > 0 ? 255 : 0;
        const long factor = std::lround(256.0 / brightness);
        return static_cast<int>(std::min<long>(255, factor * component));
    };
    return RgbColour(tint(rf), tint(gf), tint(bf));
}

LiteralPicture LiteralRender(const QString& text, const FontRecord& font,
                             const RenderSettings& settings, Colour pictureBack, int width,
                             int height) {
    Surface picture1;
    Surface picture2(Surface::Sizing::Fixed, width, height);
    Surface buffer;
    picture2.SetBackColor(pictureBack);

    // Cleared before the strip is loaded, so that a failed load still hands back the plain
    // background.
    picture2.Clear();
    const Result<PixelImage> strip = PictureReader::Load(font.BitmapPath);
    if (!strip) return {strip.Error(), picture2.Image()};
    picture1.SetPicture(strip.Value());

    const QList<uint> charset = font.Charset.toUcs4();
    const QList<uint> characters = text.toUcs4();
    const qint64 gapX = settings.NoIndents ? 0 : settings.CharGap;
    const qint64 gapY = settings.NoIndents ? 0 : settings.LineGap;
    qint64 line = 1;
    qint64 column = 0;
    for (const uint ch : characters) {
        if (ch == 13) {
            // Only CR starts a line. LF is passed over, so CR LF counts once and a lone LF takes
            // no column.
            line = line + 1;
            column = 0;
        } else if (ch == 10) {
        } else if (ch == 32) {
            column = column + 1;
        } else {
            const qint64 g = Position(ch, charset, font.CompareMode);
            // Unlike a space, a character the font lacks takes no column, and the next one closes
            // up.
            if (g == 0) continue;
            const qint64 x0 = (font.GlyphWidth + gapX) * column + settings.LeftMargin;
            const qint64 y0 = (font.GlyphHeight + gapY) * (line - 1) + settings.UpperMargin;
            for (qint64 j = 1; j <= font.GlyphWidth; ++j) {
                for (qint64 k = 1; k <= font.GlyphHeight; ++k) {
                    // Strip cells stand one column apart: at width 5 the third glyph starts at 6 *
                    // 2 = 12. Since k starts at 1, the strip's row 0 is never read.
                    const Colour p = picture1.PixelAt((font.GlyphWidth + 1) * (g - 1) + j - 1, k);
                    Colour paint;
                    if (p == font.KeyColor) {
                        // Background is painted too, so with a negative gap a later cell covers
                        // part of an earlier one.
                        paint = settings.BackColor;
                    } else if (font.Kind == kFntFont) {
                        paint = FntColour(p, settings.ForeColor);
                    } else if (p == kNoColour) {
                        paint = settings.BackColor;  // a PIC cell beyond its strip
                    } else {
                        paint = p;
                    }
                    picture2.SetPixel(x0 + j - 1, y0 + k - 1, paint);
                }
            }
            column = column + 1;
        }
    }

    // The zoom reads from a second surface, since picture2 is overwritten as it goes: at zoom 2,
    // column 2 needs column 1, which has by then been replaced by column 0.
    buffer.SetPicture(picture2.Image());
    const qint64 zoom = settings.Zoom;
    for (qint64 y = 0; y < picture2.Height(); ++y) {
        for (qint64 x = 0; x < picture2.Width(); ++x) {
            picture2.SetPixel(x, y, buffer.PixelAt(x / zoom, y / zoom));
        }
    }
    return {std::nullopt, picture2.Image()};
}

}  // namespace glyphoria
