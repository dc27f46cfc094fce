// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "render/GlyphStrip.h"
#include "render/PictureJob.h"

using namespace glyphoria;

namespace {

// Cells 3 x 3: a one red pixel in the middle, c a blue corner (top left)
// with a key pixel inside the cell beside it.
const QStringList kStrip = {
    "xxxxxxx",  //
    "...xb..",  // a c
    ".r.x...",
    "...x...",
};
const QString kCharset = QStringLiteral("ac");

constexpr Colour kOutline = RgbColour(0, 0, 0);       // k
constexpr Colour kShadow = RgbColour(128, 128, 128);  // g

RenderSettings Lettering(std::optional<OutlineEffect> outline,
                         std::optional<ShadowEffect> shadow = std::nullopt) {
    RenderSettings settings;
    settings.ForeColor = 0xFFFFFF;
    settings.BackColor = fixture::kSettingsBack;
    settings.LeftMargin = 2;
    settings.UpperMargin = 2;
    settings.Zoom = 1;
    settings.Outline = outline;
    settings.Shadow = shadow;
    return settings;
}

OutlineEffect Ring(qint16 width, bool eight) { return {kOutline, width, eight}; }
ShadowEffect Shifted(qint16 dx, qint16 dy) { return {kShadow, dx, dy}; }

QStringList Rows(const PictureJob& job) {
    if (auto failure = job.Check()) return {failure->WithPath()};
    return fixture::Rows(job.Picture().Value());
}

// The mask as '#' (opaque) and '.' (clear).
QStringList MaskRows(const PictureJob& job) {
    const PixelImage mask = job.Mask().Value();
    QStringList rows;
    for (int y = 0; y < mask.Height(); ++y) {
        QString row;
        for (int x = 0; x < mask.Width(); ++x)
            row += mask.Pixel(x, y) == GlyphStrip::kMaskOpaque ? u'#' : u'.';
        rows.append(row);
    }
    return rows;
}

}  // namespace

Q_DECLARE_METATYPE(RenderSettings)

// The outline and the shadow of the lettering, pixel by pixel.
class OutlineTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FontRecord font_;

private slots:
    void initTestCase() {
        font_ = fixture::WriteFont(dir_.filePath("o"), fixture::Picture(kStrip), 3, 3, kCharset);
    }

    void effectsOfOneGlyph_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QStringList>("rows");  // a window picture 8 x 7
        QTest::newRow("none") << "a" << Lettering(std::nullopt)
                              << QStringList{"--------", "--------", "--------", "---r----",
                                             "--------", "--------", "--------"};
        QTest::newRow("8 neighbours") << "a" << Lettering(Ring(1, true))
                                      << QStringList{"--------", "--------", "--kkk---", "--krk---",
                                                     "--kkk---", "--------", "--------"};
        QTest::newRow("4 neighbours") << "a" << Lettering(Ring(1, false))
                                      << QStringList{"--------", "--------", "---k----", "--krk---",
                                                     "---k----", "--------", "--------"};
        QTest::newRow("4 neighbours, two wide: a diamond")
            << "a" << Lettering(Ring(2, false))
            << QStringList{"--------", "---k----", "--kkk---", "-kkrkk--",
                           "--kkk---", "---k----", "--------"};
        QTest::newRow("8 neighbours, two wide: a square")
            << "a" << Lettering(Ring(2, true))
            << QStringList{"--------", "-kkkkk--", "-kkkkk--", "-kkrkk--",
                           "-kkkkk--", "-kkkkk--", "--------"};
        QTest::newRow("a shadow alone")
            << "a" << Lettering(std::nullopt, Shifted(1, 1))
            << QStringList{"--------", "--------", "--------", "---r----",
                           "----g---", "--------", "--------"};
        QTest::newRow("a shadow under the outline")
            << "a" << Lettering(Ring(1, true), Shifted(1, 1))
            << QStringList{"--------", "--------", "--kkk---", "--krkg--",
                           "--kkkg--", "---ggg--", "--------"};
        QTest::newRow("a shadow up and to the left")
            << "a" << Lettering(Ring(1, false), Shifted(-2, -1))
            << QStringList{"--------", "-g------", "ggGk----", "-gkrk---",
                           "---k----", "--------", "--------"};
        // The outline covers the key pixel painted inside the cell, and the
        // glyph's own pixels keep their colour.
        QTest::newRow("a corner glyph")
            << "c" << Lettering(Ring(1, true))
            << QStringList{"--------", "-kkk----", "-kbk----", "-kkk----",
                           "--------", "--------", "--------"};
        // No outline covers the ink of a neighbour.
        QTest::newRow("neighbours") << "aa" << Lettering(Ring(1, true))
                                    << QStringList{"--------", "--------", "--kkkkkk", "--krkkrk",
                                                   "--kkkkkk", "--------", "--------"};
    }
    void effectsOfOneGlyph() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        QFETCH(QStringList, rows);
        rows.replaceInStrings("G", "g");
        QCOMPARE(Rows(PictureJob(text, font_, settings, PictureFrame::Window(8, 7))), rows);
    }

    // Transparent pictures keep the outline and the shadow opaque.
    void theMaskHoldsTheEffects() {
        const PictureJob job(QStringLiteral("a"), font_, Lettering(Ring(1, false), Shifted(2, 0)),
                             PictureFrame::Window(8, 5));
        const QStringList expected = {"........", "........", "...#.#..", "..#####.", "...#.#.."};
        QCOMPARE(MaskRows(job), expected);
        const QList<Rgb> colours = job.TransparentColours();
        QVERIFY(colours.contains(ToRgb(kOutline)));
        QVERIFY(colours.contains(ToRgb(kShadow)));
    }

    // The picture can hold the effects' colours (the palette of a PNG).
    void theColoursHoldTheEffects() {
        const PictureJob job(QStringLiteral("a"), font_, Lettering(Ring(1, true), Shifted(1, 1)));
        const QList<Rgb> colours = job.Colours();
        for (Colour colour : {kOutline, kShadow, fixture::ColourOf(u'r'), fixture::kSettingsBack})
            QVERIFY(colours.contains(ToRgb(colour)));
    }

    // Made at zoom 1 and enlarged: every pixel a block, no colour between.
    void theZoomEnlargesTheEffects() {
        RenderSettings settings = Lettering(Ring(1, false), Shifted(1, 1));
        const PixelImage small =
            PictureJob(QStringLiteral("ac"), font_, settings, PictureFrame::Window(10, 7))
                .Picture()
                .Value();
        settings.Zoom = 3;
        const PixelImage large =
            PictureJob(QStringLiteral("ac"), font_, settings, PictureFrame::Window(30, 21))
                .Picture()
                .Value();
        QCOMPARE(large.Size(), QSize(30, 21));
        for (int y = 0; y < large.Height(); ++y) {
            for (int x = 0; x < large.Width(); ++x)
                QCOMPARE(large.Pixel(x, y), small.Pixel(x / 3, y / 3));
        }
    }

    // A fitted picture reserves room for the effects on the side they reach.
    void aFittedPictureHoldsTheEffects_data() {
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QSize>("size");
        QTest::newRow("none") << Lettering(std::nullopt) << QSize(7, 7);
        QTest::newRow("outline 2") << Lettering(Ring(2, true)) << QSize(11, 11);
        QTest::newRow("shadow right and down")
            << Lettering(std::nullopt, Shifted(3, 1)) << QSize(10, 8);
        QTest::newRow("shadow left and up")
            << Lettering(std::nullopt, Shifted(-3, -1)) << QSize(10, 8);
    }
    void aFittedPictureHoldsTheEffects() {
        QFETCH(RenderSettings, settings);
        QFETCH(QSize, size);
        const PictureJob job(QStringLiteral("a"), font_, settings, PictureFrame::Fitted());
        QCOMPARE(job.Size(), size);
        // Nothing of the effects is cut off: the lettering has the
        // background all round it.
        const QStringList rows = Rows(job);
        QCOMPARE(rows.front(), QString(size.width(), u'-'));
        QCOMPARE(rows.back(), QString(size.width(), u'-'));
    }

    // Bands of any height draw what the whole picture holds, though the
    // effects reach across the bands' edges.
    void bandsDrawTheEffectsAcrossTheirEdges_data() {
        QTest::addColumn<RenderSettings>("settings");
        QTest::newRow("outline 2, shadow down") << Lettering(Ring(2, false), Shifted(1, 3));
        QTest::newRow("outline 1, shadow up") << Lettering(Ring(1, true), Shifted(-2, -3));
    }
    void bandsDrawTheEffectsAcrossTheirEdges() {
        QFETCH(RenderSettings, settings);
        const PictureJob job(QStringLiteral("ac\r\nca\r\n\r\naa"), font_, settings,
                             PictureFrame::Fitted());
        const PixelImage whole = job.Picture().Value();
        for (int rows : {1, 2, 5}) {
            for (int top = 0; top < whole.Height(); top += rows) {
                const int height = std::min(rows, whole.Height() - top);
                PixelImage band(whole.Width(), height, PixelImage::Format::Bgr888);
                job.DrawBand(band, top);
                QCOMPARE(band.ConvertedTo(PixelImage::Format::Rgb32),
                         whole.Copy(0, top, whole.Width(), height));
            }
        }
    }

    // Cells wider than a word of pixels, some cut by the picture's left
    // edge, and lines one over the other's outline: the outline is every
    // pixel within one step of the ink (the 8 neighbours), worked out here
    // from the plain picture pixel by pixel.
    void wideCellsAtThePicturesEdges_data() {
        QTest::addColumn<int>("left");
        QTest::newRow("inside") << 2;
        QTest::newRow("cut by the left edge") << -67;
    }
    void wideCellsAtThePicturesEdges() {
        QFETCH(int, left);
        QString top(70, u'.'), middle(70, u'.'), bottom(70, u'.');
        top[0] = top[63] = top[64] = top[69] = u'r';
        middle[66] = u'r';
        bottom[1] = u'r';
        const QStringList strip = {QString(141, u'x'), top + u'x' + middle, middle + u'x' + bottom,
                                   bottom + u'x' + top};
        const FontRecord wide =
            fixture::WriteFont(dir_.filePath("wide"), fixture::Picture(strip), 70, 3, "WM");
        RenderSettings plain = Lettering(std::nullopt);
        plain.LeftMargin = static_cast<qint16>(left);
        plain.LineGap = -1;
        RenderSettings outlined = plain;
        outlined.Outline = Ring(1, true);
        const QString text = QStringLiteral("WMW\r\nMWM");
        // The plain drawing a column further right, so that the column left
        // of the picture, whose ink the outline shows, is in it.
        RenderSettings shifted = plain;
        shifted.LeftMargin = static_cast<qint16>(left + 1);
        const QImage ink = fixture::ToQt(
            PictureJob(text, wide, shifted, PictureFrame::Window(151, 8)).Picture().Value());
        const QImage ringed = fixture::ToQt(
            PictureJob(text, wide, outlined, PictureFrame::Window(150, 8)).Picture().Value());
        const QRgb back = ToRgb(plain.BackColor) | 0xFF000000u;
        qint64 rings = 0;
        for (int y = 0; y < ringed.height(); ++y) {
            for (int x = 0; x < ringed.width(); ++x) {
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint p(x + 1 + dx, y + dy);
                        near = near || (ink.valid(p) && ink.pixel(p) != back);
                    }
                }
                const QRgb own = ink.pixel(x + 1, y);
                const QRgb want = own != back ? own : near ? ToRgb(kOutline) | 0xFF000000u : back;
                rings += want != own;
                QVERIFY2(ringed.pixel(x, y) == want,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        QVERIFY(rings > 20);
    }

    // Against an implementation nobody here wrote: Pillow's MaxFilter grows
    // the ink by the 8 neighbours of each pixel, and the ink with its
    // outline is exactly that.
    void pillowGrowsTheInkAsTheOutline() {
        const QString python = QStringLiteral("/usr/bin/python3");
        QProcess probe;
        probe.start(python, {"-c", "import PIL"});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            QSKIP("Pillow (/usr/bin/python3 with PIL) is not installed");
        const QString text = QStringLiteral("acca a\r\n c ac\r\naaa  c");
        for (int width : {1, 2}) {
            RenderSettings settings = Lettering(std::nullopt);
            settings.BackColor = RgbColour(255, 255, 255);
            const QString plain = dir_.filePath(QStringLiteral("plain%1.png").arg(width));
            const QString outlined = dir_.filePath(QStringLiteral("outlined%1.png").arg(width));
            QVERIFY(fixture::SaveByQt(
                PictureJob(text, font_, settings, PictureFrame::Window(30, 16)).Picture().Value(),
                plain));
            settings.Outline = OutlineEffect{RgbColour(0, 0, 0), qint16(width), true};
            QVERIFY(fixture::SaveByQt(
                PictureJob(text, font_, settings, PictureFrame::Window(30, 16)).Picture().Value(),
                outlined));
            // White where the background shows, black elsewhere: the ink
            // grown with MaxFilter against the picture's non-white pixels.
            const char* script =
                "import sys\n"
                "from PIL import Image, ImageChops, ImageFilter\n"
                "size = int(sys.argv[3]) * 2 + 1\n"
                "def ink(path):\n"
                "    grey = Image.open(path).convert('RGB').convert('L')\n"
                "    return grey.point(lambda v: 0 if v == 255 else 255)\n"
                "grown = ink(sys.argv[1]).filter(ImageFilter.MaxFilter(size))\n"
                "drawn = ink(sys.argv[2])\n"
                "box = ImageChops.difference(grown, drawn).getbbox()\n"
                "print('same' if box is None else 'differ at %s' % (box,))\n";
            QProcess pillow;
            pillow.start(python, {"-c", script, plain, outlined, QString::number(width)});
            QVERIFY(pillow.waitForFinished(30000));
            QCOMPARE(pillow.readAllStandardOutput().trimmed(), QByteArray("same"));
        }
    }
};

GLYPHORIA_REGISTER_TEST(OutlineTest);
#include "OutlineTest.moc"
