// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The glyph strip read as stored, one row of cells or several, and only
// where the text uses it: pictures, masks, BMP files, ink and colours must be
// what the pixel-by-pixel rule gives for the same cells in one row.

#include <QBuffer>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "LiteralRenderer.h"
#include "PictureDifference.h"
#include "TestRegistry.h"
#include "picturefiles/PictureReader.h"
#include "render/GlyphStrip.h"
#include "render/PictureJob.h"
#include "render/RenderSurfaces.h"
#include "render/TransparencyMask.h"

using namespace glyphoria;

namespace {

constexpr Rgb kJunk = 0xFFFF00FFu;  // row 0, separators and unused cells: read by no glyph

// Copies cell `from` of `source` (one row of cells, rows 0..height) to
// cell `to` of `target`, whose rows of cells hold perRow cells.
void CopyCell(const PixelImage& source, int from, PixelImage& target, int to, int width, int height,
              int perRow) {
    const int x = (to % perRow) * (width + 1);
    const int y = (to / perRow) * (height + 1);
    for (int row = 0; row <= height; ++row) {
        for (int column = 0; column < width; ++column) {
            target.SetPixel(x + column, y + row, source.Pixel(from * (width + 1) + column, row));
        }
    }
}

// The cells of a strip of one row stored in rows of perRow cells, the last
// row filled up with junk.
PixelImage InRows(const PixelImage& oneRow, int cells, int width, int height, int perRow) {
    const int rows = (cells + perRow - 1) / perRow;
    PixelImage strip(perRow * (width + 1) - 1, rows * (height + 1), PixelImage::Format::Rgb32);
    strip.Fill(kJunk);
    for (int cell = 0; cell < cells; ++cell)
        CopyCell(oneRow, cell, strip, cell, width, height, perRow);
    return strip;
}

QSet<Rgb> ColoursOf(const PixelImage& picture) {
    QSet<Rgb> colours;
    for (int y = 0; y < picture.Height(); ++y) {
        const auto* row = reinterpret_cast<const Rgb*>(picture.ConstRow(y));
        for (int x = 0; x < picture.Width(); ++x) colours.insert(row[x]);
    }
    return colours;
}

QSet<Rgb> AsSet(const QList<Rgb>& list) { return QSet<Rgb>(list.begin(), list.end()); }

QByteArray BmpOf(const PictureJob& job) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto failure = job.WriteBmp(buffer, 3, 2);
    return failure ? QByteArray("failed: ") + failure->Description.toUtf8() : buffer.data();
}

// A random font and text: a small font (painted whole) or one of more cell
// pixels than PictureJob paints whole (painted where the text uses it).
class RandomFont {
public:
    RandomFont(quint32 seed, bool large) : random_(seed) {
        for (Rgb& colour : palette_) colour = 0xFF000000u | random_.bounded(0x1000000);
        const QString letters =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        if (large) {
            for (int i = 0; i < 400; ++i) charset_ += QChar(char16_t(0x4E00 + i));
            width_ = Between(14, 17);
            height_ = Between(12, 16);
        } else {
            charset_ = letters.left(Between(1, 30));
            width_ = Between(1, 9);
            height_ = Between(1, 9);
        }
        cells_ = int(charset_.size());
        kind_ = random_.bounded(2) ? kFntFont : kPicFont;
        key_ = random_.bounded(10) ? fixture::kKey : kNoColour;
        strip_ = PixelImage(cells_ * (width_ + 1) - 1, height_ + 1, PixelImage::Format::Rgb32);
        for (int y = 0; y < strip_.Height(); ++y) {
            for (int x = 0; x < strip_.Width(); ++x) {
                const bool glyph = y > 0 && x % (width_ + 1) < width_;
                strip_.SetPixel(x, y, glyph ? Pixel() : kJunk);
            }
        }
    }

    int Between(int low, int high) { return random_.bounded(low, high + 1); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    // A text of the font's characters, spaces, line breaks and one it lacks;
    // often with its first, middle and last characters.
    QString Text() {
        QString text;
        const int length = Between(0, 40);
        for (int i = 0; i < length; ++i) {
            const int pick = Between(0, 99);
            text += pick < 8    ? QChar(u' ')
                    : pick < 12 ? QChar(u'\r')
                    : pick < 14 ? QChar(u'~')
                                : charset_[Between(0, cells_ - 1)];
        }
        if (Chance(60)) text += QString(charset_.front()) + charset_[cells_ / 2] + charset_.back();
        return text;
    }

    RenderSettings Settings() {
        RenderSettings settings;
        settings.NoIndents = Chance(20);
        settings.ForeColor = Chance(30) ? 0xFFFFFF : Colour(random_.bounded(0x1000000));
        settings.BackColor = Colour(random_.bounded(0x1000000));
        settings.LineGap = static_cast<qint16>(Between(-4, 5));
        settings.CharGap = static_cast<qint16>(Between(-4, 5));
        settings.LeftMargin = static_cast<qint16>(Between(-6, 8));
        settings.UpperMargin = static_cast<qint16>(Between(-6, 8));
        settings.Zoom = static_cast<qint16>(Chance(60) ? 1 : Between(2, 4));
        return settings;
    }

    FontRecord Write(const QString& folder, int perRow) const {
        FontRecord font = fixture::WriteFont(
            folder, perRow > 0 ? InRows(strip_, cells_, width_, height_, perRow) : strip_,
            qint16(width_), qint16(height_), charset_, kind_, key_, kBinaryCompare);
        font.StripColumns = perRow;
        return font;
    }
    int Cells() const { return cells_; }
    qint64 CellPixels() const { return qint64(cells_) * width_ * height_; }

private:
    // Mostly the key, black, near-black and white, so that every rule meets them.
    Rgb Pixel() {
        switch (Between(0, 6)) {
            case 0:
            case 1:
                return ToRgb(fixture::kKey);
            case 2:
                return 0xFF000000u;
            case 3:
                return MakeRgb(1, 0, 1);
            case 4:
                return 0xFFFFFFFFu;
            default:
                return palette_[random_.bounded(int(std::size(palette_)))];
        }
    }

    QRandomGenerator random_;
    // The other colours, few enough for a palette.
    Rgb palette_[12] = {};
    QString charset_;
    int cells_ = 0, width_ = 0, height_ = 0;
    FontKind kind_ = kPicFont;
    Colour key_ = fixture::kKey;
    PixelImage strip_;
};

// The cells of the strip of the outside cases: 3 x 2, column 0 the key
// colour, the others a colour of each cell, row and column.
constexpr int kWidth = 3, kHeight = 2, kCells = 7;
const QString kCharset = QStringLiteral("abcdefg");

PixelImage OutsideCases(int cells) {
    PixelImage strip(cells * (kWidth + 1) - 1, kHeight + 1, PixelImage::Format::Rgb32);
    strip.Fill(kJunk);
    for (int g = 0; g < cells; ++g) {
        for (int y = 1; y <= kHeight; ++y) {
            for (int x = 1; x < kWidth; ++x)
                strip.SetPixel(g * (kWidth + 1) + x, y, MakeRgb(30 * g + 20, 100 + 60 * y, 90 * x));
            strip.SetPixel(g * (kWidth + 1), y, ToRgb(fixture::kKey));
        }
    }
    return strip;
}

}  // namespace

class StripCellsTest : public QObject {
    Q_OBJECT

private slots:
    // Random fonts stored in rows of cells, texts and settings: the window's
    // picture is what the pixel-by-pixel rule gives for the strip in one row;
    // fitted pictures (also proportional), masks and BMP files are those of
    // the strip in one row; the colours a picture file is told of hold every
    // colour of the picture, and for a large font no more.
    void storedInRowsDrawsAsOneRow_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("large");
        for (quint32 seed = 1; seed <= 80; ++seed) {
            QTest::addRow("case %u%s", seed, seed % 3 == 0 ? ", large font" : "")
                << seed << (seed % 3 == 0);
        }
    }
    void storedInRowsDrawsAsOneRow() {
        QFETCH(quint32, seed);
        QFETCH(bool, large);
        RandomFont random(seed, large);
        if (large) QVERIFY(random.CellPixels() > PictureJob::kPaintedWholeUpTo);
        const QTemporaryDir dir;
        const FontRecord oneRow = random.Write(dir.filePath("one"), 0);
        const FontRecord rows =
            random.Write(dir.filePath("rows"), random.Between(1, std::max(1, random.Cells() - 1)));
        const QString text = random.Text();
        RenderSettings settings = random.Settings();
        const QString what =
            QStringLiteral("text \"%1\", %2 cells a row").arg(text).arg(rows.StripColumns);

        const QSize size(random.Between(1, 90), random.Between(1, 60));
        const Colour pictureBack = RgbColour(10, 20, 30);
        RenderSurfaces surfaces;
        surfaces.Output.Resize(size.width(), size.height());
        surfaces.Output.SetBackColor(pictureBack);
        QVERIFY(!RenderText(text, rows, settings, surfaces));
        const LiteralPicture literal =
            LiteralRender(text, oneRow, settings, pictureBack, size.width(), size.height());
        QVERIFY(!literal.Failed);
        QVERIFY2(
            surfaces.Output.Image() == literal.Picture,
            qPrintable(what + ": " + FirstDifference(surfaces.Output.Image(), literal.Picture)));

        settings.Proportional = random.Chance(40);
        const PictureJob job(text, rows, settings, PictureFrame::Fitted());
        const PictureJob expected(text, oneRow, settings, PictureFrame::Fitted());
        QCOMPARE(job.Check().has_value(), expected.Check().has_value());
        if (job.Check()) return;  // margins that trim the picture away
        const PixelImage picture = job.Picture().Value();
        const PixelImage mask = job.Mask().Value();
        QVERIFY2(picture == expected.Picture().Value(), qPrintable(what));
        QVERIFY2(mask == expected.Mask().Value(), qPrintable(what));
        QVERIFY2(BmpOf(job) == BmpOf(expected), qPrintable(what));

        const QSet<Rgb> colours = AsSet(job.Colours());
        const QSet<Rgb> transparent = AsSet(job.TransparentColours());
        const QSet<Rgb> shown = ColoursOf(picture);
        const QSet<Rgb> shownTransparent = ColoursOf(TransparencyMask::Apply(picture, mask));
        QVERIFY2(colours.contains(shown), qPrintable(what));
        QVERIFY2(transparent.contains(shownTransparent), qPrintable(what));
        // Cells that do not overlap and are not trimmed show whole: a large
        // font's picture then holds exactly the colours told, the cleared
        // colour aside.
        const bool whole = !settings.Proportional && !settings.NoIndents && settings.CharGap >= 0 &&
                           settings.LineGap >= 0 && settings.LeftMargin >= 0 &&
                           settings.UpperMargin >= 0;
        if (large && whole) {
            const Rgb cleared = ToRgb(settings.BackColor);
            QCOMPARE(colours, shown + QSet<Rgb>{cleared});
            QCOMPARE(transparent, shownTransparent + QSet<Rgb>{cleared & 0x00FFFFFFu});
        }
    }

    // A point of a cell outside the strip picture as stored shows what the
    // outside rule says, for strips of one row and of several alike: each
    // case's cell is drawn as the same cell is drawn from a strip of one row
    // cut to leave the same part of it inside (its first columns and rows).
    void outsideTheStoredStripShowsTheOutsideRule_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<int>("perRow");  // 0: one row of cells
        QTest::addColumn<QSize>("size");  // of the strip picture
        QTest::addColumn<int>("glyph");
        QTest::addColumn<int>("insideColumns");
        QTest::addColumn<int>("insideRows");
        struct Case {
            const char* name;
            int perRow, width, height, glyph, columns, rows;
        };
        // Rows of 3 cells: a b c / d e f / g, the whole picture 11 x 9.
        const Case cases[] = {
            {"rows, a middle cell", 3, 11, 9, 4, 3, 2},
            {"rows, the last cell", 3, 11, 9, 6, 3, 2},
            {"rows, the last row lacks its lower glyph row", 3, 11, 8, 6, 3, 1},
            {"rows, the last row missing", 3, 11, 6, 6, 3, 0},
            {"rows, the first row's cells when later rows are missing", 3, 11, 3, 1, 3, 2},
            {"rows, narrower than its rows: a cell of the first row cut", 3, 9, 9, 2, 1, 2},
            {"rows, narrower than its rows: a cell of a later row cut", 3, 9, 9, 5, 1, 2},
            {"rows, narrower than its rows: a cell wholly outside", 3, 7, 9, 5, 0, 2},
            {"rows, a cell of a later row where the picture has one row", 3, 11, 3, 4, 3, 0},
            {"one row, the last cell", 0, 27, 3, 6, 3, 2},
            {"one row, the last cell cut", 0, 26, 3, 6, 2, 2},
            {"one row, the lower glyph row missing", 0, 27, 2, 3, 3, 1},
        };
        for (const Case& c : cases) {
            for (int kind : {int(kPicFont), int(kFntFont)}) {
                for (bool keyed : {true, false}) {
                    QTest::addRow("%s, %s%s", c.name, kind == int(kFntFont) ? "FNT" : "PIC",
                                  keyed ? "" : " without key")
                        << kind << keyed << c.perRow << QSize(c.width, c.height) << c.glyph
                        << c.columns << c.rows;
                }
            }
        }
    }
    void outsideTheStoredStripShowsTheOutsideRule() {
        QFETCH(int, kind);
        QFETCH(bool, keyed);
        QFETCH(int, perRow);
        QFETCH(QSize, size);
        QFETCH(int, glyph);
        QFETCH(int, insideColumns);
        QFETCH(int, insideRows);
        const QTemporaryDir dir;
        const PixelImage cells = OutsideCases(kCells);
        const PixelImage stored =
            (perRow > 0 ? InRows(cells, kCells, kWidth, kHeight, perRow) : cells)
                .Copy(0, 0, size.width(), size.height());
        const Colour key = keyed ? fixture::kKey : kNoColour;
        FontRecord font = fixture::WriteFont(dir.filePath("stored"), stored, kWidth, kHeight,
                                             kCharset, FontKind(kind), key, kBinaryCompare);
        font.StripColumns = perRow;
        // The cells up to the drawn one in one row, cut to what is inside.
        const PixelImage cut = OutsideCases(glyph + 1).Copy(
            0, 0, glyph * (kWidth + 1) + insideColumns, 1 + insideRows);
        const FontRecord oneRow =
            fixture::WriteFont(dir.filePath("one"), cut, kWidth, kHeight, kCharset.left(glyph + 1),
                               FontKind(kind), key, kBinaryCompare);

        const QString text = QString(kCharset[glyph]) + kCharset[glyph];
        RenderSettings settings;
        settings.ForeColor = RgbColour(250, 200, 40);
        settings.BackColor = RgbColour(40, 50, 60);
        settings.LeftMargin = settings.UpperMargin = 0;
        settings.CharGap = 1;
        for (qint16 zoom : {1, 3}) {
            settings.Zoom = zoom;
            const QSize picture(7 * zoom, kHeight * zoom);
            RenderSurfaces surfaces;
            surfaces.Output.Resize(picture.width(), picture.height());
            surfaces.Output.SetBackColor(fixture::kPictureBack);
            QVERIFY(!RenderText(text, font, settings, surfaces));
            const LiteralPicture literal = LiteralRender(
                text, oneRow, settings, fixture::kPictureBack, picture.width(), picture.height());
            QCOMPARE(fixture::Rows(surfaces.Output.Image()), fixture::Rows(literal.Picture));
            QCOMPARE(surfaces.Output.Image(), literal.Picture);
            const PictureJob job(text, font, settings, PictureFrame::Fitted());
            const PictureJob expected(text, oneRow, settings, PictureFrame::Fitted());
            QCOMPARE(job.Mask().Value(), expected.Mask().Value());
            QCOMPARE(BmpOf(job), BmpOf(expected));
            QVERIFY(AsSet(job.Colours()).contains(ColoursOf(job.Picture().Value())));
        }
        const Result<PixelImage> strip = PictureReader::Load(font.BitmapPath);
        const Result<PixelImage> oneRowStrip = PictureReader::Load(oneRow.BitmapPath);
        QCOMPARE(GlyphStrip::InkOf(strip.Value(), font, glyph),
                 GlyphStrip::InkOf(oneRowStrip.Value(), oneRow, glyph));
        settings.Proportional = true;
        settings.Zoom = 1;
        settings.LeftMargin = settings.UpperMargin = 1;  // a picture also where no cell has ink
        QCOMPARE(PictureJob(text, font, settings, PictureFrame::Fitted()).Picture().Value(),
                 PictureJob(text, oneRow, settings, PictureFrame::Fitted()).Picture().Value());
    }

    // A large font paints only the cells its text uses: the colours a picture
    // file is told of are those of the cells drawn and the cleared colour.
    void aLargeFontTellsTheColoursOfTheCellsUsed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("cells");  // whose colours show
        QTest::newRow("first cell") << "A" << QList<int>{0};
        QTest::newRow("first and last, cut by the strip's end") << "AZ" << QList<int>{0, 25};
        QTest::newRow("middle, twice") << "MM" << QList<int>{12};
        QTest::newRow("nothing drawn") << " \r\n" << QList<int>{};
    }
    void aLargeFontTellsTheColoursOfTheCellsUsed() {
        QFETCH(QString, text);
        QFETCH(QList<int>, cells);
        // 26 cells of 60 x 50, each of one colour; the last reaches past the
        // strip picture by a column, which shows the back colour.
        const int width = 60, height = 50;
        PixelImage strip(26 * (width + 1) - 2, height + 1, PixelImage::Format::Rgb32);
        for (int x = 0; x < strip.Width(); ++x) {
            for (int y = 0; y < strip.Height(); ++y)
                strip.SetPixel(x, y, MakeRgb(x / (width + 1), 7, 9));
        }
        const QTemporaryDir dir;
        const FontRecord font = fixture::WriteFont(dir.filePath("big"), strip, width, height,
                                                   QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                                                   kPicFont, kNoColour, kBinaryCompare);
        QVERIFY(qint64(26) * width * height > PictureJob::kPaintedWholeUpTo);
        RenderSettings settings;
        settings.BackColor = RgbColour(1, 2, 3);
        settings.LeftMargin = settings.UpperMargin = 1;
        const PictureJob job(text, font, settings, PictureFrame::Fitted());
        QSet<Rgb> expected{ToRgb(settings.BackColor)};
        for (int cell : cells) expected.insert(MakeRgb(cell, 7, 9));
        QCOMPARE(AsSet(job.Colours()), expected);
        QCOMPARE(ColoursOf(job.Picture().Value()), expected);
    }
};

GLYPHORIA_REGISTER_TEST(StripCellsTest);
#include "StripCellsTest.moc"
