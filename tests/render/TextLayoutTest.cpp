// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "CodePoints.h"
#include "FixtureFont.h"
#include "TestRegistry.h"
#include "render/GlyphLookup.h"
#include "render/MissingGlyphs.h"
#include "render/PictureJob.h"
#include "render/RenderSurfaces.h"
#include "render/StripCache.h"
#include "render/TextLayout.h"

using namespace glyphoria;

namespace {

// Three cells of 3 x 3: A red, B blue, Z yellow, each with a key pixel.
const QStringList kStrip = {
    "xxxxxxxxxxx",
    "rrrxbbbxyyy",
    "r.rxb.bxy.y",
    "rrrxbbbxyyy",
};

// What one rendering left behind. The picture is kept after a failure too, so that failed
// renderings can be compared pixel by pixel.
struct Rendered {
    std::optional<Failure> Failed;
    PixelImage Picture;
};

// Dates the file back a minute, as a strip saved a while ago is: the strip
// cache keeps only strips that stand still.
void SettleFile(const QString& path) {
    QFile file(path);
    // Opening for reading and writing would create a missing file, so existence is checked first;
    // otherwise the "strip gone" case would get an empty strip.
    if (!file.exists() || !file.open(QIODevice::ReadWrite)) return;
    // Qt sets a file time only through an open file, which is why the file is opened at all.
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60),
                     QFileDevice::FileModificationTime);
}

// Draws into a fresh output picture whose own back colour tells cleared
// pixels from key pixels.
template <typename Draw>
Rendered RenderWith(Draw draw) {
    // New surfaces for each call, so no pixels of an earlier rendering can make a later one look
    // right.
    RenderSurfaces surfaces;
    surfaces.Output.Resize(40, 30);
    surfaces.Output.SetBackColor(fixture::kPictureBack);
    Rendered rendered;
    rendered.Failed = draw(surfaces);
    rendered.Picture = surfaces.Output.Image();
    return rendered;
}

}  // namespace

// Checks text layout from two sides: which characters find a cell in the font or are noted as
// missing, and whether the window's cached way of drawing gives the same picture and failure as
// RenderText. The first two tests need no strip; the last writes one into a temporary directory.
class TextLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Compare modes travel through the table as int and are cast back to Comparison in the test.
    void missingCharactersEachOnceInTextOrder_data() {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("compareMode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("missing");
        const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // H is in the charset; e, l and o are noted from the first line. The second line adds only
        // h, since its other letters are already noted, which gives "eloh".
        QTest::newRow("exact: small letters, each once")
            << capitals << int(kBinaryCompare) << "Hello\r\nhello"
            << "eloh";
        QTest::newRow("text: small letters found") << capitals << int(kTextCompare) << "Hello"
                                                   << "";
        QTest::newRow("in order of first occurrence")
            << capitals << int(kTextCompare) << QStringLiteral("A€ы\rB€") << QStringLiteral("€ы");
        QTest::newRow("CR, LF, space and tab never count")
            << "AB" << int(kBinaryCompare) << "A B\r\nB\n\r\tA\t"
            << "";
        QTest::newRow("other control characters count") << "AB" << int(kBinaryCompare) << "A\vB\x01"
                                                        << "\v\x01";
        // The emoji takes two UTF-16 units but must be noted once, as a single code point.
        QTest::newRow("beyond the basic plane")
            << "AB" << int(kBinaryCompare) << QStringLiteral("😀A😀") << QStringLiteral("😀");
        QTest::newRow("text: micro sign found through mu")
            << QStringLiteral("Aμ") << int(kTextCompare) << QStringLiteral("\u00b5") << "";
        QTest::newRow("exact: micro sign is not mu")
            << QStringLiteral("Aμ") << int(kBinaryCompare) << QStringLiteral("\u00b5")
            << QStringLiteral("\u00b5");
        QTest::newRow("nothing drawable") << "AB" << int(kBinaryCompare) << "xyx"
                                          << "xy";
        QTest::newRow("empty text") << "AB" << int(kBinaryCompare) << ""
                                    << "";
    }

    void missingCharactersEachOnceInTextOrder() {
        QFETCH(QString, charset);
        QFETCH(int, compareMode);
        QFETCH(QString, text);
        QFETCH(QString, missing);
        const FontRecord font = fixture::FontWith(charset, Comparison(compareMode));
        const TextLayout layout = TextLayout::Build(text, font, RenderSettings{});
        QCOMPARE(layout.Missing(), Points(missing));
        // The entry point gives them too, also when the font has no strip to draw with.
        const PictureJob job(text, font, RenderSettings{}, PictureFrame::Window(10, 10));
        // Makes sure that the strip really failed, so that the next check shows the missing
        // characters do not depend on it.
        QVERIFY(job.StripFailure());
        QCOMPARE(job.Missing(), Points(missing));
    }

    // Folding that leads into or out of Latin and Cyrillic.
    void foldedCharactersFindTheFirstCell_data() {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("compareMode");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("cell");
        // Cells count from 0 in charset order, and -1 stands for not found. Where several
        // characters fold alike, the lowest cell wins: in "JKk" the Kelvin sign matches both K and
        // k and gets 1, not 2.
        QTest::newRow("text: micro sign finds mu")
            << QStringLiteral("Aμ") << int(kTextCompare) << QStringLiteral("\u00b5") << 1;
        QTest::newRow("text: Kelvin sign finds K")
            << QStringLiteral("JKk") << int(kTextCompare) << QStringLiteral("\u212a") << 1;
        QTest::newRow("exact: Kelvin sign is not K")
            << QStringLiteral("JKk") << int(kBinaryCompare) << QStringLiteral("\u212a") << -1;
        QTest::newRow("text: long s finds S")
            << QStringLiteral("RSs") << int(kTextCompare) << QStringLiteral("\u017f") << 1;
        // The folding works both ways: the small k matches the Kelvin sign in cell 1 before it
        // reaches the K in cell 2.
        QTest::newRow("text: K finds a Kelvin sign")
            << QStringLiteral("J\u212aK") << int(kTextCompare) << "k" << 1;
        QTest::newRow("text: capital sharp s finds sharp s")
            << QStringLiteral("A\u00df") << int(kTextCompare) << QStringLiteral("\u1e9e") << 1;
    }

    void foldedCharactersFindTheFirstCell() {
        QFETCH(QString, charset);
        QFETCH(int, compareMode);
        QFETCH(QString, character);
        QFETCH(int, cell);
        const FontRecord font = fixture::FontWith(charset, Comparison(compareMode));
        // Asks the lookup directly first, so that a failure here points to the folding and one
        // below to the layout.
        QCOMPARE(GlyphLookup(font).Find(character.toUcs4().front()), cell);
        const TextLayout layout = TextLayout::Build(character, font, RenderSettings{});
        // A character without a cell leaves the layout empty. That is mapped to -1 to match Find,
        // and it keeps front() from being called on an empty list.
        QCOMPARE(layout.Cells().empty() ? -1 : layout.Cells().front().Glyph, cell);
    }

    void windowPathDrawsWhatRenderTextDraws_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("noIndents");
        QTest::addColumn<bool>("stripPresent");
        QTest::newRow("lines and gaps") << "AB Z\r\nZ?A\rB" << 1 << false << true;
        QTest::newRow("no indents") << "ABZ\r\nBA" << 1 << true << true;
        QTest::newRow("zoomed") << "AZ\r\nB" << 3 << false << true;
        // Text without a single cell is still a success: with the strip present, no failure is
        // expected and the pictures must agree.
        QTest::newRow("nothing drawable") << "??\r\n" << 2 << false << true;
        QTest::newRow("strip gone") << "AB" << 1 << false << false;
    }

    void windowPathDrawsWhatRenderTextDraws() {
        QFETCH(QString, text);
        QFETCH(int, zoom);
        QFETCH(bool, noIndents);
        QFETCH(bool, stripPresent);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FontRecord font = fixture::WriteFont(dir.path(), fixture::Picture(kStrip), 3, 3, "ABZ");
        // Nothing is written under this name in the fresh directory, so loading the strip has to
        // fail.
        if (!stripPresent) font.BitmapPath = dir.filePath(QStringLiteral("gone.bmp"));
        // Must come before the first rendering: the cache would not keep a strip written just now,
        // and the decode count below would be 2 instead of 1.
        SettleFile(font.BitmapPath);
        RenderSettings settings;
        settings.ForeColor = 0xFFFFFF;
        // Differs in role from the output's own back colour set in RenderWith: this one reaches
        // the renderer through the settings.
        settings.BackColor = fixture::kSettingsBack;
        settings.LineGap = 1;
        settings.CharGap = 1;
        settings.LeftMargin = 2;
        settings.UpperMargin = 1;
        settings.Zoom = static_cast<qint16>(zoom);
        settings.NoIndents = noIndents;

        // The reference picture, drawn without the cache.
        const Rendered byText = RenderWith(
            [&](RenderSurfaces& surfaces) { return RenderText(text, font, settings, surfaces); });
        // The window's path: one job, its strip kept by a cache between renders.
        StripCache strips;
        // Builds a new job on each call, while the cache outside the lambda lives on; only the
        // strip can carry over between renderings.
        const auto throughCache = [&](RenderSurfaces& surfaces) {
            PictureFrame frame =
                PictureFrame::Window(surfaces.Output.Width(), surfaces.Output.Height());
            // Hands the output's own back colour to the job, which otherwise knows only the one in
            // the settings.
            frame.Cleared = surfaces.Output.BackColor();
            return PresentPicture(PictureJob(text, font, settings, frame, &strips), surfaces);
        };
        const Rendered first = RenderWith(throughCache);
        const Rendered byLayout = RenderWith(throughCache);
        QCOMPARE(first.Picture, byLayout.Picture);
        // With a strip, the second rendering reuses the first decode. Without one, each rendering
        // tries again, so a failure is not remembered and a strip that appears later can be found.
        QCOMPARE(strips.Decodes(), stripPresent ? 1 : 2);
        QCOMPARE(byLayout.Failed.has_value(), !stripPresent);
        QCOMPARE(byText.Failed.has_value(), !stripPresent);
        // Both optionals hold a value here: the two checks above end the test if either does not
        // match.
        if (!stripPresent) QCOMPARE(*byLayout.Failed, *byText.Failed);
        // Compares the letter rows before the exact pixels, so a mismatch shows up in readable
        // form first.
        QCOMPARE(fixture::Rows(byLayout.Picture), fixture::Rows(byText.Picture));
        QCOMPARE(byLayout.Picture, byText.Picture);
    }
};

GLYPHORIA_REGISTER_TEST(TextLayoutTest);
#include "TextLayoutTest.moc"
