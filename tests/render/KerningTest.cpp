// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "fonts/FontLoader.h"
#include "fonts/SharedState.h"
#include "picturefiles/PictureReader.h"
#include "render/FontKerning.h"
#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/InkKerning.h"
#include "render/PictureJob.h"
#include "render/StripCache.h"
#include "render/TextLayout.h"

using namespace glyphoria;

namespace {

// The distance from the ink of the first glyph of `pair` to the ink of the
// second, as the layout sets them with the character gap 1.
qint64 Advance(const QString& pair, const FontRecord& font, bool kern) {
    const Result<PixelImage> strip = PictureReader::Load(font.BitmapPath);
    if (!strip) return -1000;
    RenderSettings settings = SharedState::StartSettings(font, false);
    settings.Proportional = true;
    settings.AutoKern = kern;
    const PixelImage& pixels = strip.Value();
    InkKerning kerning([&](qint32 glyph) { return GlyphStrip::InkRowsOf(pixels, font, glyph); },
                       GlyphLookup(font).Size());
    const TextLayout layout = TextLayout::Build(
        pair, font, settings, [&](qint32 glyph) { return GlyphStrip::InkOf(pixels, font, glyph); },
        &kerning);
    if (layout.Cells().size() != 2) return -1000;
    const auto inkStart = [&](size_t i) {
        return layout.CellLeftOf(i) + layout.DrawnColumns(layout.Cells()[i]).Left;
    };
    return inkStart(1) - inkStart(0);
}

// Where the layout puts each cell of the text, kerning by the ink with the
// pulls `kerning` gives.
QList<qint64> CellLefts(const QString& text, const FontRecord& font, const PixelImage& strip,
                        const RenderSettings& settings, InkKerning& kerning) {
    const TextLayout layout = TextLayout::Build(
        text, font, settings, [&](qint32 glyph) { return GlyphStrip::InkOf(strip, font, glyph); },
        &kerning);
    QList<qint64> lefts;
    for (size_t i = 0; i < layout.Cells().size(); ++i) lefts.append(layout.CellLeftOf(i));
    return lefts;
}

// Each character of the font once.
QList<char32_t> CharactersOf(const FontRecord& font) {
    QList<char32_t> characters;
    GlyphLookup::ForEachCodePoint(font.Charset, [&](char32_t c) {
        if (!characters.contains(c)) characters.append(c);
    });
    return characters;
}

// The font with the pairs kerning by the ink finds at the start gap kept in
// its shape, as glyphoria-font kern keeps them.
FontRecord Kerned(const FontRecord& font) {
    FontRecord kerned = font;
    const Result<PixelImage> strip = PictureReader::Load(font.BitmapPath);
    if (!strip) return kerned;
    const auto pairs =
        FontKerning::Of(font, strip.Value(), SharedState::StartSettings(font, false).CharGap);
    if (pairs) kerned.Shape = pairs.Value().Shape;
    return kerned;
}

// Cells 5 x 3 of a PIC font: an L, a T, a dot low down, a bar high up.
const QStringList kStrip = {
    "xxxxxxxxxxxxxxxxxxxxxxx",  //
    "r....xrrrrrx.....xrrr..",  // L T . ^
    "r....x..r..x.....x.....",
    "rrrrrx..r..x.r...x.....",
};

}  // namespace

// Kerning by the ink: pairs of glyphs brought together as far as their ink
// allows, and no further.
class KerningTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FontRecord fixture_;
    QList<FontRecord> shipped_;

private slots:
    void initTestCase() {
        fixture_ = fixture::WriteFont(dir_.filePath("k"), fixture::Picture(kStrip), 5, 3,
                                      QStringLiteral("LT.^"));
        SharedState state;
        QVERIFY(!LoadFonts(QStringLiteral(GLYPHORIA_SHIPPED_FONTS), state));
        shipped_ = state.Fonts;
    }

    // Advances worked out by hand from the glyphs' pixels: each glyph of a
    // pair moves left until, in the same row or a row above or below, one
    // empty pixel is left between the inks; the inks' starts stay at least
    // half the narrower ink apart.
    void fixturePairs_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<int>("plain");
        QTest::addColumn<int>("kerned");
        QTest::newRow("L T: the bar over the foot") << "LT" << 6 << 4;
        QTest::newRow("T L: the bar meets the stem") << "TL" << 6 << 6;
        QTest::newRow("L .: the foot meets the dot") << "L." << 6 << 6;
        // Two rows apart are no neighbours: the dot goes under the bar, a
        // pixel from the stem.
        QTest::newRow("T .: under the bar") << "T." << 6 << 4;
        // No rows within one of each other: only the floor holds them, half
        // the narrower ink.
        QTest::newRow("^ .: only the floor") << "^." << 4 << 1;
        QTest::newRow(". ^: only the floor") << ".^" << 2 << 1;
    }
    void fixturePairs() {
        QFETCH(QString, pair);
        QFETCH(int, plain);
        QFETCH(int, kerned);
        QCOMPARE(Advance(pair, fixture_, false), plain);
        QCOMPARE(Advance(pair, fixture_, true), kerned);
        // Kept in the font, the pairs need no measuring; kerning by the ink
        // on top of them changes nothing.
        const FontRecord stored = Kerned(fixture_);
        QVERIFY(stored.Shape.HasMetrics);
        QCOMPARE(Advance(pair, stored, false), kerned);
        QCOMPARE(Advance(pair, stored, true), kerned);
    }

    // The classic pairs in two of the shipped fonts, as a type designer sets
    // them on these pixels: the o and the T's stem tuck under the bars, the
    // period under the arm of the r; A and V, W and a, y and the comma face
    // each other with upright sides and keep their spacing.
    void classicPairs_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<int>("advance");
        const struct {
            const char* font;
            const char* pair;
            int advance;
        } pairs[] = {
            {"Mixed Case 6x8", "AV", 6}, {"Mixed Case 6x8", "To", 4}, {"Mixed Case 6x8", "LT", 4},
            {"Mixed Case 6x8", "Wa", 6}, {"Mixed Case 6x8", "r.", 2}, {"Mixed Case 6x8", "y,", 6},
            {"Terminal 8x13", "AV", 8},  {"Terminal 8x13", "To", 5},  {"Terminal 8x13", "LT", 5},
            {"Terminal 8x13", "Wa", 8},  {"Terminal 8x13", "r.", 2},  {"Terminal 8x13", "y,", 8},
        };
        for (const auto& p : pairs) {
            QTest::addRow("%s, %s", p.font, p.pair) << p.font << p.pair << p.advance;
        }
    }
    void classicPairs() {
        QFETCH(QString, font);
        QFETCH(QString, pair);
        QFETCH(int, advance);
        const auto found = std::find_if(shipped_.begin(), shipped_.end(),
                                        [&](const FontRecord& f) { return f.Name == font; });
        QVERIFY2(found != shipped_.end(), qPrintable(font));
        QCOMPARE(Advance(pair, *found, true), advance);
        QCOMPARE(Advance(pair, Kerned(*found), false), advance);
    }

    // The pairs kept in the font make the very picture kerning by the ink
    // makes, in the window's frame and fitted, opaque and transparent, and
    // with the line wrapped and centred; without Proportional the cells stay
    // where they were.
    void storedPairsMakeTheSamePicture_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("proportional");
        QTest::addColumn<qint32>("wrap");
        for (const char* font : {"Mixed Case 6x8", "Terminal 8x13"}) {
            QTest::addRow("%s", font) << font << true << 0;
            QTest::addRow("%s, wrapped and centred", font) << font << true << 60;
            QTest::addRow("%s, monospace", font) << font << false << 0;
        }
    }
    void storedPairsMakeTheSamePicture() {
        QFETCH(QString, font);
        QFETCH(bool, proportional);
        QFETCH(qint32, wrap);
        const auto found = std::find_if(shipped_.begin(), shipped_.end(),
                                        [&](const FontRecord& f) { return f.Name == font; });
        QVERIFY2(found != shipped_.end(), qPrintable(font));
        const FontRecord stored = Kerned(*found);
        QVERIFY(!stored.Shape.Kerning.isEmpty());
        const QString text = QStringLiteral("AVAWAY To LT Wa r. y, Tower\r\nLTAV\tTo\r\n\"Ye\" P.");
        RenderSettings settings = SharedState::StartSettings(*found, false);
        settings.Proportional = proportional;
        settings.WrapWidth = wrap;
        settings.Align = wrap > 0 ? Alignment::Centre : Alignment::Left;
        RenderSettings automatic = settings;
        automatic.AutoKern = proportional;
        for (const PictureFrame& frame : {PictureFrame::Window(), PictureFrame::Fitted()}) {
            const PictureJob measured(text, *found, automatic, frame);
            const PictureJob kept(text, stored, settings, frame);
            QCOMPARE(kept.Picture().Value(), measured.Picture().Value());
            QCOMPARE(kept.ShownPicture(true).Value(), measured.ShownPicture(true).Value());
        }
    }

    // The pulls a strip cache keeps from one picture to the next are those
    // measured afresh, for every pair of a shipped font's characters: by the
    // ink, and with the font's own metrics where the pairs it keeps take
    // precedence (the cache then holds the pairs the font does not name, the
    // many of them that pull nothing).
    void keptPullsAreFreshPulls_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("ownMetrics");
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("noIndents");
        for (const char* font : {"Basic 5x7", "Mixed Case 6x8", "Kirillica 8x12"}) {
            QTest::addRow("%s, the start gap", font) << font << false << 1 << false;
            QTest::addRow("%s, gap 3", font) << font << false << 3 << false;
            QTest::addRow("%s, gap -2", font) << font << false << -2 << false;
            QTest::addRow("%s, no indents", font) << font << false << 4 << true;
            QTest::addRow("%s, own metrics, gap 2", font) << font << true << 2 << false;
        }
    }
    void keptPullsAreFreshPulls() {
        QFETCH(QString, font);
        QFETCH(bool, ownMetrics);
        QFETCH(int, gap);
        QFETCH(bool, noIndents);
        const auto found = std::find_if(shipped_.begin(), shipped_.end(),
                                        [&](const FontRecord& f) { return f.Name == font; });
        QVERIFY2(found != shipped_.end(), qPrintable(font));
        const FontRecord record = ownMetrics ? Kerned(*found) : *found;
        QCOMPARE(record.Shape.HasMetrics, ownMetrics);
        const Result<PixelImage> strip = PictureReader::Load(record.BitmapPath);
        QVERIFY(strip.Ok());
        const PixelImage& pixels = strip.Value();
        RenderSettings settings = SharedState::StartSettings(record, false);
        settings.Proportional = true;
        settings.AutoKern = true;
        settings.CharGap = qint16(gap);
        settings.NoIndents = noIndents;
        const QList<char32_t> characters = CharactersOf(record);
        QVERIFY(characters.size() > 40);
        RenderSettings plain = settings;
        plain.AutoKern = false;
        StripCache strips;
        QStringList differ;
        qsizetype pulled = 0;
        qsizetype measured = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (char32_t a : characters) {
                for (char32_t b : characters) {
                    const QString pair = QString::fromUcs4(&a, 1) + QString::fromUcs4(&b, 1);
                    InkKerning fresh(
                        [&](qint32 glyph) { return GlyphStrip::InkRowsOf(pixels, record, glyph); },
                        GlyphLookup(record).Size());
                    const QList<qint64> freshLefts =
                        CellLefts(pair, record, pixels, settings, fresh);
                    const QList<qint64> keptLefts = CellLefts(
                        pair, record, pixels, settings, strips.Kerning(pixels, record, settings));
                    if (keptLefts != freshLefts) differ.append(pair);
                    if (pass == 0)
                        pulled += freshLefts != CellLefts(pair, record, pixels, plain, fresh);
                }
            }
            // The second pass finds every pair kept: it measures none.
            if (pass == 0) measured = strips.Kerning(pixels, record, settings).Measured();
        }
        QCOMPARE(differ, QStringList());
        // Some pairs close up: else the comparison would show nothing.
        QVERIFY(pulled > 0);
        QCOMPARE(strips.Kernings(), 1);
        QVERIFY(measured > 0);
        QCOMPARE(strips.Kerning(pixels, record, settings).Measured(), measured);
    }

    // A font of more glyphs than the table of pulls has places, every pair
    // of them in one text: the pulls a cache keeps, its places taken in
    // another order (the text backwards first), are those a fresh kerning
    // measures, in the table and beyond it.
    void keptPullsOfALargeFontAreFreshPulls() {
        constexpr int kGlyphs = 300, kWidth = 5, kHeight = 4;
        PixelImage strip(kGlyphs * (kWidth + 1) - 1, kHeight + 1, PixelImage::Format::Rgb32);
        strip.Fill(ToRgb(fixture::kKey));
        QRandomGenerator random(21);
        QList<char32_t> characters;
        for (int g = 0; g < kGlyphs; ++g) {
            characters.append(char32_t(0x100 + g));
            for (int y = 1; y <= kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    if (random.bounded(3) == 0)
                        strip.SetPixel(g * (kWidth + 1) + x, y, 0xFFFFFFFFu);
                }
            }
        }
        const FontRecord font =
            fixture::WriteFont(dir_.filePath("large"), strip, kWidth, kHeight,
                               QString::fromUcs4(characters.constData(), characters.size()),
                               kPicFont, fixture::kKey, kBinaryCompare);
        QString text;
        for (char32_t a : characters) {
            for (char32_t b : characters) {
                text += QString::fromUcs4(&a, 1) + QString::fromUcs4(&b, 1) + u' ';
            }
        }
        QString backwards = text;
        std::reverse(backwards.begin(), backwards.end());
        const Result<PixelImage> read = PictureReader::Load(font.BitmapPath);
        QVERIFY(read.Ok());
        const PixelImage& pixels = read.Value();
        RenderSettings settings;
        settings.Proportional = true;
        settings.AutoKern = true;
        settings.CharGap = 1;
        StripCache strips;
        CellLefts(backwards, font, pixels, settings, strips.Kerning(pixels, font, settings));
        InkKerning fresh([&](qint32 glyph) { return GlyphStrip::InkRowsOf(pixels, font, glyph); },
                         GlyphLookup(font).Size());
        const QList<qint64> freshLefts = CellLefts(text, font, pixels, settings, fresh);
        QCOMPARE(freshLefts.size(), qsizetype(2 * kGlyphs * kGlyphs));
        QCOMPARE(CellLefts(text, font, pixels, settings, strips.Kerning(pixels, font, settings)),
                 freshLefts);
        // Each pair once, and the kept ones not again.
        QCOMPARE(fresh.Measured(), qsizetype(kGlyphs * kGlyphs));
        QCOMPARE(strips.Kerning(pixels, font, settings).Measured(), qsizetype(kGlyphs * kGlyphs));
        settings.AutoKern = false;
        QVERIFY(CellLefts(text, font, pixels, settings, fresh) != freshLefts);
    }

    // What the cache keeps follows the font and the gap: through one cache,
    // the pictures of a row of changed settings and fonts are those made
    // afresh, pairs met after tabs, soft hyphens, missing characters and
    // breaks of the wrap among them.
    void keptPullsFollowTheFontAndTheGap() {
        const QString text =
            QStringLiteral("AVA\u00ADWAY To\tLT Wa r. y, \u20ACTower\r\nLTAV\u2603To Ye P.");
        const auto byName = [&](const char* name) {
            return *std::find_if(shipped_.begin(), shipped_.end(),
                                 [&](const FontRecord& f) { return f.Name == name; });
        };
        const FontRecord mixed = byName("Mixed Case 6x8");
        const FontRecord terminal = byName("Terminal 8x13");
        struct Step {
            const char* what;
            FontRecord font;
            qint16 gap;
            bool noIndents;
            qint32 wrap;
            bool freshKerning;  // the cache measures afresh
        };
        const Step steps[] = {
            {"the start", mixed, 1, false, 0, true},
            {"wrapped: the same pulls", mixed, 1, false, 40, false},
            {"a wider gap", mixed, 3, false, 40, true},
            {"no indents", mixed, 3, true, 0, true},
            {"a negative gap", mixed, -1, false, 0, true},
            {"another font", terminal, -1, false, 0, true},
            {"its pairs kept in it", Kerned(terminal), -1, false, 0, true},
            {"back to the first", mixed, 1, false, 0, true},
        };
        StripCache strips;
        int kernings = 0;
        for (const Step& step : steps) {
            RenderSettings settings = SharedState::StartSettings(step.font, false);
            settings.Proportional = true;
            settings.AutoKern = true;
            settings.CharGap = step.gap;
            settings.NoIndents = step.noIndents;
            settings.WrapWidth = step.wrap;
            settings.Align = Alignment::Centre;
            const PictureJob kept(text, step.font, settings, PictureFrame::Fitted(), &strips);
            const PictureJob fresh(text, step.font, settings, PictureFrame::Fitted());
            QVERIFY2(kept.Picture().Value() == fresh.Picture().Value(), step.what);
            kernings += step.freshKerning;
            QCOMPARE(strips.Kernings(), kernings);
        }
    }

    // Brought over each other's cells, the glyphs keep every pixel of their
    // ink: a cell's empty columns never erase the neighbour's.
    void kerningKeepsEveryInkPixel_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("the bar over the foot") << "LT";
        QTest::newRow("under the bar") << "T.";
        QTest::newRow("a line of them") << "LT.LTL.^.";
    }
    void kerningKeepsEveryInkPixel() {
        QFETCH(QString, text);
        RenderSettings settings;
        settings.Proportional = true;
        settings.CharGap = 1;
        settings.Zoom = 1;
        RenderSettings kerned = settings;
        kerned.AutoKern = true;
        const auto inked = [&](const RenderSettings& with) {
            const PixelImage picture =
                PictureJob(text, fixture_, with, PictureFrame::Window(60, 5)).Picture().Value();
            qsizetype count = 0;
            for (int y = 0; y < picture.Height(); ++y) {
                for (int x = 0; x < picture.Width(); ++x)
                    count += picture.Pixel(x, y) != picture.Pixel(0, 0);
            }
            return count;
        };
        QVERIFY(inked(settings) > 0);
        QCOMPARE(inked(kerned), inked(settings));
    }

    // Kerning only ever closes a pair up, and a space, a tab or a line
    // break between two glyphs keeps them apart as before.
    void onlyNeighboursAreKerned() {
        for (const QString& text : {QStringLiteral("L T"), QStringLiteral("L\tT")}) {
            RenderSettings settings;
            settings.Proportional = true;
            settings.CharGap = 1;
            settings.Zoom = 1;
            RenderSettings kerned = settings;
            kerned.AutoKern = true;
            const PictureJob plain(text, fixture_, settings, PictureFrame::Window(40, 5));
            const PictureJob close(text, fixture_, kerned, PictureFrame::Window(40, 5));
            QCOMPARE(close.Picture().Value(), plain.Picture().Value());
        }
    }
};

GLYPHORIA_REGISTER_TEST(KerningTest);
#include "KerningTest.moc"
