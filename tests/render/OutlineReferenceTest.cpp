// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <cstring>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "render/GlyphStrip.h"
#include "render/PictureJob.h"

using namespace glyphoria;

namespace {

// Compares the outlines and shadows that PictureJob draws with the same effects worked out slowly.
// A Lettered case fixes the font's shape, the spacing and the effects, and its seed drives the
// random strip, text, margins and gaps. ReferenceOf has PictureJob draw the text without effects
// and adds them itself, so it is the effects that are tested here, not the lettering beneath them.
// The whole picture, its mask and bands of several heights are then held against that one
// reference.
constexpr Colour kOutline = RgbColour(0, 0, 0);
constexpr Colour kShadow = RgbColour(128, 128, 128);
// How far every case's effects reach at most: outlines of 3, shadows of 3.
constexpr int kReach = 6;
// At 3 bytes a pixel a row of 41 takes 123 bytes, not a multiple of four, so rows rounded up to
// four bytes end in padding.
constexpr int kWidth = 41, kHeight = 29;  // the pictures compared

// One case: a font of random glyphs, a random text in it, and the effects.
struct Lettered {
    // Together with the round number this decides everything random in a case, so a failing row
    // fails the same way when run again.
    quint32 Seed = 0;
    FontKind Kind = kPicFont;
    int GlyphWidth = 5, GlyphHeight = 6;
    std::optional<OutlineEffect> Outline;
    std::optional<ShadowEffect> Shadow;
    bool Proportional = false;
    bool AutoKern = false;
    bool Cleared = false;  // the picture cleared to a colour other than BackColor
};

// A strip of six glyphs, about half of their pixels ink in random colours.
PixelImage RandomStrip(QRandomGenerator& random, int width, int height) {
    const QString colours = QStringLiteral("rbycowgd");
    constexpr int kGlyphs = 6;
    // Six cells with a separating column between neighbours: at width 5 that is 6 * 6 - 1 = 35
    // characters, the length the glyph rows below must have too. This first row lies above the
    // glyphs and holds none of their pixels.
    QStringList rows{QString(kGlyphs * (width + 1) - 1, u'x')};
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int glyph = 0; glyph < kGlyphs; ++glyph) {
            if (glyph > 0) row += u'x';
            for (int x = 0; x < width; ++x) {
                row += random.bounded(2) == 0 ? QChar(u'.')
                                              : colours[random.bounded(int(colours.size()))];
            }
        }
        rows.append(row);
    }
    return fixture::Picture(rows);
}

// A few lines of the font's letters and spaces.
QString RandomText(QRandomGenerator& random) {
    // Two of the eight characters are spaces, so about a quarter of the text is blank.
    const QString letters = QStringLiteral("ABCDEF  ");
    QStringList lines;
    // The upper bound of bounded is excluded: 2 to 4 lines, each of 1 to 8 characters.
    for (int line = random.bounded(2, 5); line > 0; --line) {
        QString text;
        for (int c = random.bounded(1, 9); c > 0; --c)
            text += letters[random.bounded(int(letters.size()))];
        lines.append(text);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Draws margins from -3 to 4 and gaps from -1 to 2. The effects are left unset for the caller to
// add. The order of the draws matters: moving one changes the settings that every seed leads to.
RenderSettings SettingsOf(const Lettered& lettered, QRandomGenerator& random) {
    RenderSettings settings;
    settings.ForeColor = 0xFFFFFF;
    settings.BackColor = fixture::kSettingsBack;
    settings.Zoom = 1;
    // Margins that cut cells off at the picture's edges now and then, and
    // gaps that let neighbours overlap.
    settings.LeftMargin = static_cast<qint16>(random.bounded(-3, 5));
    settings.UpperMargin = static_cast<qint16>(random.bounded(-3, 5));
    settings.CharGap = static_cast<qint16>(random.bounded(-1, 3));
    settings.LineGap = static_cast<qint16>(random.bounded(-1, 3));
    settings.Proportional = lettered.Proportional;
    settings.AutoKern = lettered.AutoKern;
    return settings;
}

// Used for the reference's larger drawing and for the picture under test alike, so that both start
// from the same background.
PictureFrame FrameOf(const Lettered& lettered, qint64 width, qint64 height) {
    PictureFrame frame = PictureFrame::Window(width, height);
    if (lettered.Cleared) frame.Cleared = fixture::kPictureBack;
    return frame;
}

// Whether there is ink within `steps` steps of (x, y) through the 4 or the 8
// neighbours of a pixel: within that many pixels across and down together,
// or each.
template <typename Ink>
bool Near(const Ink& ink, int x, int y, int steps, bool eight) {
    // With 2 steps the offset (1, 1) counts either way, but (2, 1) only through 8 neighbours, as 2
    // + 1 exceeds 2. With 0 steps just the pixel itself is looked at.
    for (int dy = -steps; dy <= steps; ++dy) {
        for (int dx = -steps; dx <= steps; ++dx) {
            const bool within = eight || std::abs(dx) + std::abs(dy) <= steps;
            if (within && ink(x + dx, y + dy)) return true;
        }
    }
    return false;
}

// The picture and the mask with the effects, worked out pixel by pixel from
// the plain picture and its mask (drawn kReach pixels further right and down,
// so that they hold the ink just outside the picture).
struct Reference {
    PixelImage Picture;
    PixelImage Mask;
};

// The plain drawing is 53 by 41, the compared size plus 6 pixels on each side, and pixel (x, y) of
// the result is read from it at (x + 6, y + 6).
Reference ReferenceOf(const Lettered& lettered, const QString& text, const FontRecord& font,
                      const RenderSettings& settings) {
    RenderSettings plain = settings;
    // Without the effects the plain job's mask marks the ink alone, which is what both effects are
    // measured from.
    plain.Outline.reset();
    plain.Shadow.reset();
    plain.LeftMargin = static_cast<qint16>(plain.LeftMargin + kReach);
    plain.UpperMargin = static_cast<qint16>(plain.UpperMargin + kReach);
    const PictureJob job(text, font, plain,
                         FrameOf(lettered, kWidth + 2 * kReach, kHeight + 2 * kReach));
    const PixelImage drawn = job.Picture().Value();
    const PixelImage drawnMask = job.Mask().Value();
    // Holds for x from -6 to 46 and y from -6 to 34. The farthest question comes from a shadow
    // moved by 3 under an outline of 3, so a larger effect in any case needs a larger kReach, or
    // the reads leave the mask.
    const auto ink = [&](int x, int y) {
        return drawnMask.Pixel(x + kReach, y + kReach) == GlyphStrip::kMaskOpaque;
    };
    // Without an outline the steps are 0, and the choice of neighbours no longer matters.
    const int steps = settings.Outline ? settings.Outline->Width : 0;
    const bool eight = !settings.Outline || settings.Outline->EightNeighbours;
    // The shadow is cast by the ink and its outline together, not by the ink alone.
    const auto lettering = [&](int x, int y) { return ink(x, y) || Near(ink, x, y, steps, eight); };
    Reference reference{PixelImage(kWidth, kHeight, PixelImage::Format::Rgb32),
                        PixelImage(kWidth, kHeight, PixelImage::Format::Rgb32)};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Starts as the plain drawing has it, so ink keeps its own colour and an untouched
            // pixel keeps the background, cleared or not.
            Rgb pixel = drawn.Pixel(x + kReach, y + kReach);
            bool opaque = true;
            // The order of the branches is the stacking order: ink hides the outline, and the
            // outline hides the shadow.
            if (ink(x, y)) {
            } else if (steps > 0 && Near(ink, x, y, steps, eight)) {
                pixel = ToRgb(kOutline);
            } else if (settings.Shadow &&
                       lettering(x - settings.Shadow->Dx, y - settings.Shadow->Dy)) {
                // Looks back from the shadow to what casts it: with a shift of (1, 2), pixel (10,
                // 10) is shadow when (9, 8) is lettering.
                pixel = ToRgb(kShadow);
            } else {
                opaque = false;
            }
            reference.Picture.SetPixel(x, y, pixel);
            reference.Mask.SetPixel(x, y,
                                    opaque ? GlyphStrip::kMaskOpaque : GlyphStrip::kMaskClear);
        }
    }
    return reference;
}

// Where two pictures first differ, for the message.
QString FirstDifference(const PixelImage& made, const PixelImage& expected) {
    // Checked first, as the loops run over the size of made and would read outside a smaller
    // expected picture. An empty result means that the two are equal.
    if (made.Size() != expected.Size()) return QStringLiteral("the sizes differ");
    for (int y = 0; y < made.Height(); ++y) {
        for (int x = 0; x < made.Width(); ++x) {
            if (made.Pixel(x, y) != expected.Pixel(x, y)) {
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(made.Pixel(x, y), 8, 16)
                    .arg(expected.Pixel(x, y), 8, 16);
            }
        }
    }
    return {};
}

// A band whose bytes, row padding and all, hold something else first.
PixelImage Littered(int width, int height, PixelImage::Format format) {
    PixelImage band(width, height, format);
    // Fills BytesPerLine bytes rather than the width in pixels, so the padding is littered as well
    // and a byte that drawing leaves alone shows up.
    for (int y = 0; y < height; ++y)
        std::memset(band.Row(y), 0xA5, static_cast<size_t>(band.BytesPerLine()));
    return band;
}

}  // namespace

// Lets a Lettered be a column of the test table. The macro specialises a global template, so it
// has to stand outside the namespace.
Q_DECLARE_METATYPE(Lettered)

// The outline and the shadow of random glyphs in random texts, against the
// same worked out here the plain way: the outline every pixel within its
// width of the ink, the shadow the lettering moved, pixel by pixel.
class OutlineReferenceTest : public QObject {
    Q_OBJECT

private:
    // Holds the strips written for the fonts, and is removed with its contents when the test
    // object goes.
    QTemporaryDir dir_;

private slots:
    void effectsAsWorkedOutPixelByPixel_data() {
        QTest::addColumn<Lettered>("lettered");
        quint32 seed = 1;
        // Takes the case by value, so the caller's copy keeps its seed and can be varied further.
        // Seeds follow the order of the calls: a case put in earlier gives all later ones other
        // glyphs and texts.
        const auto add = [&](const QString& name, Lettered lettered) {
            lettered.Seed = seed++;
            QTest::newRow(qPrintable(name)) << lettered;
        };
        for (int width = 1; width <= 3; ++width) {
            for (bool eight : {false, true}) {
                Lettered lettered;
                lettered.Outline = OutlineEffect{kOutline, qint16(width), eight};
                add(QStringLiteral("outline %1, %2 neighbours").arg(width).arg(eight ? 8 : 4),
                    lettered);
            }
        }
        int direction = 0;
        // Steps of 3 give the shifts -3, 0 and 3, hence eight directions once the shadow that does
        // not move is left out.
        for (int dy = -3; dy <= 3; dy += 3) {
            for (int dx = -3; dx <= 3; dx += 3) {
                if (dx == 0 && dy == 0) continue;
                Lettered alone;
                alone.Shadow = ShadowEffect{kShadow, qint16(dx), qint16(dy)};
                add(QStringLiteral("shadow %1,%2").arg(dx).arg(dy), alone);
                Lettered under = alone;
                // Over directions 0 to 7 the width runs 1, 2, 3, 1, 2, 3, 1, 2 while the
                // neighbours alternate between 8 and 4, so each of the six pairs comes up at least
                // once.
                const auto width = static_cast<qint16>(1 + direction % 3);
                const bool eight = direction % 2 == 0;
                under.Outline = OutlineEffect{kOutline, width, eight};
                add(QStringLiteral("shadow %1,%2 under an outline %3, %4 neighbours")
                        .arg(dx)
                        .arg(dy)
                        .arg(width)
                        .arg(eight ? 8 : 4),
                    under);
                ++direction;
            }
        }
        Lettered both;
        both.Outline = OutlineEffect{kOutline, 1, true};
        both.Shadow = ShadowEffect{kShadow, 1, 2};
        for (FontKind kind : {kPicFont, kFntFont}) {
            for (bool cleared : {false, true}) {
                Lettered lettered = both;
                lettered.Kind = kind;
                lettered.Cleared = cleared;
                add(QStringLiteral("%1 font%2")
                        .arg(kind == kPicFont ? "PIC" : "FNT",
                             cleared ? ", cleared to another colour" : ""),
                    lettered);
            }
        }
        Lettered proportional = both;
        proportional.Proportional = true;
        add(QStringLiteral("proportional"), proportional);
        // Set on top of Proportional, which stays on from the case before.
        proportional.AutoKern = true;
        add(QStringLiteral("kerned by the ink"), proportional);
        // Glyphs of 63 and 67 are wider than the whole picture of 41, so they are cut at its edge;
        // those of 1 have no neighbour within their own row.
        for (int width : {1, 8, 63, 67}) {
            Lettered wide = both;
            wide.GlyphWidth = width;
            wide.GlyphHeight = width > 8 ? 3 : 7;
            add(QStringLiteral("glyphs %1 wide").arg(width), wide);
        }
    }
    void effectsAsWorkedOutPixelByPixel() {
        QFETCH(Lettered, lettered);
        for (int round = 0; round < 4; ++round) {
            // Rounds stay below 97, so no two cases share a seed: case 1 uses 97 to 100, case 2
            // uses 194 to 197.
            QRandomGenerator random(lettered.Seed * 97 + quint32(round));
            // The strip is drawn from the generator first, then the text, then the settings. The
            // file name carries seed and round, so no font overwrites another's strip.
            const FontRecord font = fixture::WriteFont(
                dir_.filePath(QStringLiteral("f%1-%2").arg(lettered.Seed).arg(round)),
                RandomStrip(random, lettered.GlyphWidth, lettered.GlyphHeight),
                static_cast<qint16>(lettered.GlyphWidth), static_cast<qint16>(lettered.GlyphHeight),
                QStringLiteral("ABCDEF"), lettered.Kind);
            const QString text = RandomText(random);
            RenderSettings settings = SettingsOf(lettered, random);
            // Set before both jobs are made; ReferenceOf takes them out of its own copy and reads
            // them from the original.
            settings.Outline = lettered.Outline;
            settings.Shadow = lettered.Shadow;
            const Reference reference = ReferenceOf(lettered, text, font, settings);
            const PictureJob job(text, font, settings, FrameOf(lettered, kWidth, kHeight));
            // The line breaks are replaced in a copy, since text itself has already been laid out
            // with them and the message should stay on one line.
            const QString context = QStringLiteral("round %1, text \"%2\": ")
                                        .arg(round)
                                        .arg(QString(text).replace("\r\n", " / "));
            QString difference = FirstDifference(job.Picture().Value(), reference.Picture);
            // A failed check leaves the method at once, so the bands are compared only after the
            // whole picture and the mask agree.
            QVERIFY2(difference.isEmpty(), qPrintable(context + difference));
            difference = FirstDifference(job.Mask().Value(), reference.Mask);
            QVERIFY2(difference.isEmpty(), qPrintable(context + "the mask at " + difference));
            // Bands of any height, in both formats, drawn over bytes that
            // held something else, padding and all.
            for (const int rows : {1, 5, kHeight}) {
                for (const auto format : {PixelImage::Format::Rgb32, PixelImage::Format::Bgr888}) {
                    for (int top = 0; top < kHeight; top += rows) {
                        // The last band may be shorter: with 5 rows, the one at 25 has only 4 left
                        // of 29.
                        const int height = std::min(rows, kHeight - top);
                        PixelImage band = Littered(kWidth, height, format);
                        // One job serves every band, and top says which row of the picture the
                        // band begins with. An outline or shadow must therefore come out right
                        // even when the ink it belongs to lies in another band.
                        job.DrawBand(band, top);
                        // Brought to the reference's format first, so that a Bgr888 band is
                        // compared by colour and not by its layout in memory.
                        difference =
                            FirstDifference(band.ConvertedTo(PixelImage::Format::Rgb32),
                                            reference.Picture.Copy(0, top, kWidth, height));
                        QVERIFY2(
                            difference.isEmpty(),
                            qPrintable(
                                context +
                                QStringLiteral("a band of %1 rows at %2: ").arg(rows).arg(top) +
                                difference));
                        const int pixelBytes = format == PixelImage::Format::Bgr888 ? 3 : 4;
                        for (int y = 0; y < height; ++y) {
                            const uchar* row = band.ConstRow(y);
                            // Starts behind the last pixel, at byte 123 for Bgr888 or 164 for
                            // Rgb32. The padding must have been zeroed, not left at the 0xA5 it
                            // was filled with.
                            for (qsizetype i = qsizetype(kWidth) * pixelBytes;
                                 i < band.BytesPerLine(); ++i)
                                QCOMPARE(row[i], uchar(0));
                        }
                    }
                }
            }
        }
    }
};

GLYPHORIA_REGISTER_TEST(OutlineReferenceTest);
#include "OutlineReferenceTest.moc"
