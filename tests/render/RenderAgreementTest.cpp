// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "LiteralRenderer.h"
#include "PictureDifference.h"
#include "TestRegistry.h"
#include "render/RenderSurfaces.h"

using namespace glyphoria;

namespace {

// Characters the random fonts and texts are made of: Latin and Cyrillic in
// both cases, letters whose case folding is special, one outside the basic
// plane, and the three characters that are never looked up.
const QList<uint> kCharacters = [] {
    // Held as UCS-4, so a character outside the basic plane is one entry and is picked as often as
    // any other.
    QList<uint> list = QStringLiteral("ABCabcЖжЁёЯяxyzßΣσς019-").toUcs4();
    list << 0x1D538 << 0x1D552 << ' ' << '\r' << '\n';
    return list;
}();

// Draws all values of one case from a single generator. The seed repeats a case only while the
// calls keep their number, order and ranges: one extra draw changes every value after it.
class RandomCase {
public:
    explicit RandomCase(quint32 seed) : random_(seed) {}

    // Both ends are included. bounded() leaves out its upper end, hence the +1: Between(0, 1)
    // gives 0 or 1.
    int Between(int low, int high) { return random_.bounded(low, high + 1); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    Colour AnyColour() { return static_cast<Colour>(random_.bounded(0x1000000)); }

    // Makes both charsets and texts. The count is in characters, not QChars, so a surrogate pair
    // makes the string longer than count. Picks may repeat, which gives charsets where one
    // character owns several cells.
    QString Characters(int count) {
        QList<uint> picked;
        for (int i = 0; i < count; ++i) {
            // Texts also hold characters no font has.
            picked << (Chance(8) ? uint('q')
                                 : kCharacters[Between(0, int(kCharacters.size()) - 1)]);
        }
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(picked.constData()),
                                 picked.size());
    }

    // Strip colours: mostly the key and a few fixed ones, so that key pixels,
    // black (brightness 0) and near-black pixels all turn up.
    Colour StripColour(Colour key) {
        switch (Between(0, 7)) {
            case 0:
            case 1:
                // A font without a real key colour gets black here, since there is no key to
                // paint.
                return key.IsReal() ? key : Colour(0);
            case 2:
                return 0;
            case 3:
                return RgbColour(Between(0, 1), Between(0, 1), Between(0, 1));
            case 4:
                return 0xFFFFFF;
            default:
                return AnyColour();
        }
    }

    // Fills the whole strip, including row 0 and the separator columns, so a renderer that reads
    // one pixel outside a cell is likely to pick up a wrong colour.
    PixelImage Strip(int width, int height, Colour key) {
        PixelImage strip(width, height, PixelImage::Format::Rgb32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) strip.SetPixel(x, y, ToRgb(StripColour(key)));
        }
        return strip;
    }

private:
    QRandomGenerator random_;
};

QString Describe(const QString& text, const FontRecord& font, const RenderSettings& s,
                 const QSize& size) {
    // Line breaks are escaped so that the message stays on one line and shows where they stand in
    // the text.
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    QString charset = font.Charset;
    charset.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    // The texts go in through chained arg() calls, which would also replace a place marker inside
    // an inserted text. That cannot happen here because the random characters include no per cent
    // sign.
    return QStringLiteral(
               "text \"%1\", font %2x%3 kind %4 key %5 compare %6 charset \"%7\", gaps %8,%9 "
               "margins %10,%11 noIndents %12 zoom %13 fore %14 back %15, picture %16x%17")
        .arg(shown)
        .arg(font.GlyphWidth)
        .arg(font.GlyphHeight)
        .arg(int(font.Kind))
        .arg(font.KeyColor.Value(), 0, 16)
        .arg(int(font.CompareMode))
        .arg(charset)
        .arg(s.LineGap)
        .arg(s.CharGap)
        .arg(s.LeftMargin)
        .arg(s.UpperMargin)
        .arg(s.NoIndents)
        .arg(s.Zoom)
        .arg(s.ForeColor.Value(), 0, 16)
        .arg(s.BackColor.Value(), 0, 16)
        .arg(size.width())
        .arg(size.height());
}

}  // namespace

// The fast renderer skips cells outside the picture and copies whole rows; the
// picture must still be exactly what the pixel-by-pixel rule gives.
class RenderAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void fastAndLiteralRenderersAgree_data() {
        QTest::addColumn<quint32>("seed");
        // The seeds are fixed, so each run tests the same cases, and the row name gives the seed
        // of a failing one.
        for (quint32 seed = 1; seed <= 400; ++seed) QTest::addRow("case %u", seed) << seed;
    }
    void fastAndLiteralRenderersAgree() {
        QFETCH(quint32, seed);
        RandomCase random(seed);
        QTemporaryDir dir;

        FontRecord font;
        // About one case in 25 gets a width of -1 or 0, a cell without any pixels; the height is
        // drawn the same way.
        font.GlyphWidth =
            static_cast<qint16>(random.Chance(4) ? random.Between(-1, 0) : random.Between(1, 9));
        font.GlyphHeight =
            static_cast<qint16>(random.Chance(4) ? random.Between(-1, 0) : random.Between(1, 9));
        font.Charset = random.Characters(random.Between(1, 14));
        font.Kind = static_cast<FontKind>(random.Between(0, 1));
        font.CompareMode = static_cast<Comparison>(random.Between(0, 1));
        // The second chance is drawn only when the first fails: 5% have no key, 9.5% a random one
        // and the rest the fixture key.
        font.KeyColor = random.Chance(5)    ? kNoColour
                        : random.Chance(10) ? random.AnyColour()
                                            : fixture::kKey;
        // Every cell takes its width plus a separator column, except that the last needs no
        // separator: three cells of width 3 need 4 * 3 - 1 = 11. Width -1 would give -1, so max
        // keeps the picture at least one pixel wide.
        const int needWidth =
            std::max(1, (font.GlyphWidth + 1) * int(font.Charset.toUcs4().size()) - 1);
        // The extra row is row 0, which lies above the cells.
        const int needHeight = std::max(1, font.GlyphHeight + 1);
        // A third of the strips are cut short, to the right or below.
        const int width =
            random.Chance(33) ? random.Between(1, needWidth) : needWidth + random.Between(0, 3);
        // Drawn apart from the width, so a strip may be short in both directions at once.
        const int height =
            random.Chance(33) ? random.Between(1, needHeight) : needHeight + random.Between(0, 2);
        font = fixture::WriteFont(dir.filePath("f"), random.Strip(width, height, font.KeyColor),
                                  font.GlyphWidth, font.GlyphHeight, font.Charset, font.Kind,
                                  font.KeyColor, font.CompareMode);

        RenderSettings settings;
        settings.NoIndents = random.Chance(30);
        settings.ForeColor = random.Chance(30) ? 0xFFFFFF : random.AnyColour();
        settings.BackColor = random.AnyColour();
        // A gap may be more negative than the cell is wide: width 3 with gap -5 steps by -2, so
        // the characters run to the left.
        settings.LineGap = static_cast<qint16>(random.Between(-5, 6));
        settings.CharGap = static_cast<qint16>(random.Between(-5, 6));
        settings.LeftMargin = static_cast<qint16>(random.Between(-8, 10));
        settings.UpperMargin = static_cast<qint16>(random.Between(-8, 10));
        settings.Zoom = static_cast<qint16>(random.Chance(50) ? 1 : random.Between(2, 10));
        const QString text = random.Characters(random.Between(0, 60));
        const QSize size = random.Chance(5)
                               ? QSize(RenderSurfaces::kOutputWidth, RenderSurfaces::kOutputHeight)
                               : QSize(random.Between(1, 70), random.Between(1, 50));
        // Drawn apart from settings.BackColor, so that cleared pixels and key pixels normally
        // differ and a mix-up shows.
        const Colour pictureBack = random.AnyColour();

        // New surfaces for each case keep one case's drawing from leaking into the next. Size and
        // back colour are set before RenderText, which draws into them.
        RenderSurfaces surfaces;
        surfaces.Output.Resize(size.width(), size.height());
        surfaces.Output.SetBackColor(pictureBack);
        const auto failure = RenderText(text, font, settings, surfaces);
        // The message is read from the failure only if there is one; on success the optional is
        // empty.
        QVERIFY2(!failure, qPrintable(failure ? failure->Description : QString()));
        const LiteralPicture literal =
            LiteralRender(text, font, settings, pictureBack, size.width(), size.height());
        QVERIFY(!literal.Failed);
        const PixelImage fast = surfaces.Output.Image();
        // Compares the whole pictures, and on a mismatch reports the inputs along with the first
        // differing pixel.
        QVERIFY2(fast == literal.Picture,
                 qPrintable(Describe(text, font, settings, size) + QStringLiteral(": ") +
                            FirstDifference(fast, literal.Picture)));
    }
};

GLYPHORIA_REGISTER_TEST(RenderAgreementTest);
#include "RenderAgreementTest.moc"
