// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "TestRegistry.h"
#include "fonts/FontLoader.h"
#include "fonts/SharedState.h"
#include "picturefiles/PictureReader.h"
#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/InkKerning.h"
#include "render/TextLayout.h"

using namespace glyphoria;

namespace {

// Lines that try the rules beyond plain words: tabs (after a break too),
// leading and trailing spaces, hyphens, soft hyphens, a word longer than any
// line, blank lines, a lone line feed, characters the fonts lack, and a
// letter with a combining mark.
const QString kOddLines = QStringLiteral(
    "\tTabbed\tcolumns\tand a tab after a break: one two three four five six\tseven\r\n"
    "   leading spaces before a word, and trailing ones   \r\n"
    "well-known hyphen-ated words-with-many-hyphens in a row\r\n"
    "soft\u00ADhyph\u00ADen\u00ADated wo\u00ADrds and a soft hyphen at the end\u00AD\r\n"
    "\u00AD\u00ADtwo soft hyphens\u00AD\u00ADtogether\u00AD \r\n"
    "Averylongwordwithoutanyspacesthatmustbreakbetweenitscharactersanywhere.\r\n"
    "\r\n\r\n"
    "a lone\nline feed, LT AV To Wa r. y, \u20AC\u2211 missing and \u0418\u0306 composed\r\n"
    "     \t  \r\n"
    "x\r\n");

// The paragraphs of the GPL this system ships, each one line of the
// document, blank lines between them, after the odd lines.
QString Corpus() {
    QFile file(QStringLiteral("/usr/share/common-licenses/GPL-3"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString corpus = kOddLines;
    static const QRegularExpression blankLines(QStringLiteral("\\n\\s*\\n"));
    for (const QString& block : QString::fromUtf8(file.readAll()).split(blankLines)) {
        corpus += block.simplified() + QStringLiteral("\r\n\r\n");
    }
    return corpus;
}

// Metrics of the font's own for a font without them: advances a pixel
// narrower to a pixel wider than the cell, some cells left of the pen or
// lower, and kerning pairs, with the space among them.
FontShape MadeUpShape(const FontRecord& font) {
    FontShape shape = FontShape::CellMetrics(font.GlyphWidth, font.GlyphHeight - 1);
    shape.Descent = 1;
    GlyphLookup::ForEachCodePoint(font.Charset, [&](char32_t c) {
        shape.Glyphs.insert(c, {font.GlyphWidth - 1 + qint32(c % 3), c % 4 == 0 ? -1 : 0,
                                font.GlyphHeight - 1 - qint32(c % 5 == 0)});
    });
    for (const char* pair : {"AV", "AW", "LT", "To", "TE", "Te", "VO", "Vo", "Wa", "r.", "y,", "ov",
                             " A", "T ", "--"}) {
        shape.Kerning.insert(FontShape::KerningKey(char32_t(pair[0]), char32_t(pair[1])),
                             pair[0] == 'T' ? -2 : -1);
    }
    return shape;
}

// FNV-1a over the numbers a picture is drawn from.
class Fingerprint {
public:
    void Add(qint64 value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= quint64(value >> (8 * byte)) & 0xFF;
            hash_ *= 0x100000001B3ULL;
        }
    }
    quint64 Value() const { return hash_; }

private:
    quint64 hash_ = 0xCBF29CE484222325ULL;
};

// Everything of a layout that decides the picture: each line's place and
// cells, each cell's glyph and drawn columns, the rows the lines reach, the
// bounds Fit to text sizes a picture to, and the missing characters.
void AddLayout(Fingerprint& print, const TextLayout& layout) {
    print.Add(layout.StepY());
    print.Add(layout.LineReach().Top);
    print.Add(layout.LineReach().Height);
    print.Add(layout.InkOnly());
    const auto& lines = layout.Lines();
    print.Add(qint64(lines.size()));
    for (size_t line = 0; line < lines.size(); ++line) {
        const qint64 top = layout.LineTop(lines[line].Index);
        print.Add(top);
        print.Add(lines[line].FirstCell);
        for (auto cell = size_t(lines[line].FirstCell); cell < size_t(layout.LineEnd(line));
             ++cell) {
            const TextLayout::Cell& drawn = layout.Cells()[cell];
            const InkSpan columns = layout.DrawnColumns(drawn);
            print.Add(drawn.Glyph);
            print.Add(layout.CellLeftOf(cell) + lines[line].Shift + columns.Left);
            print.Add(columns.Width);
            print.Add(layout.CellTop(drawn, top));
        }
    }
    const auto bounds = layout.DrawnBounds();
    print.Add(bounds.has_value());
    if (bounds) {
        for (qint64 edge : {bounds->Left, bounds->Top, bounds->Right, bounds->Bottom})
            print.Add(edge);
    }
    for (char32_t missing : layout.Missing()) print.Add(missing);
}

struct Expected {
    const char* Row;
    quint64 Print;
};

// Worked out by the layout as it stood when wrapping was a pass of its own
// over the finished lines, before it joined the layout's pass.
const Expected kExpected[] = {
#include "LayoutFingerprints.inc"
};

}  // namespace

// A licence text in every spacing, wrapped at several widths with each
// alignment, with and without kerning, with the start gaps, tight negative
// gaps and no indents: each layout keeps the fingerprint it was known by.
class LayoutFingerprintTest : public QObject {
    Q_OBJECT

private:
    QList<FontRecord> fonts_;
    QString corpus_;

private slots:
    void initTestCase() {
        SharedState state;
        QVERIFY(!LoadFonts(QStringLiteral(GLYPHORIA_SHIPPED_FONTS), state));
        fonts_ = state.Fonts;
        corpus_ = Corpus();
    }

    void layoutsKeepTheirFingerprints_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("spacing");  // TextLayout::Spacing
        QTest::addColumn<bool>("kern");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("gaps");
        QTest::addColumn<quint64>("expected");
        QHash<QString, quint64> expected;
        for (const Expected& known : kExpected)
            expected.insert(QString::fromLatin1(known.Row), known.Print);
        for (const char* font : {"Basic 5x7", "Mixed Case 6x8"}) {
            for (int spacing : {0, 1, 2}) {
                for (bool kern : {false, true}) {
                    if (spacing == 0 && kern) continue;  // kerning is proportional
                    for (int width : {0, 61, 200, 453}) {
                        for (const char* gaps : {"start gaps", "tight gaps", "no indents"}) {
                            const QString row = QStringLiteral("%1, %2%3, wrap %4, %5")
                                                    .arg(QLatin1String(font),
                                                         QLatin1String(spacing == 0   ? "cells"
                                                                       : spacing == 1 ? "ink"
                                                                                      : "metrics"),
                                                         QLatin1String(kern ? ", kerned" : ""))
                                                    .arg(width)
                                                    .arg(QLatin1String(gaps));
                            QTest::newRow(qPrintable(row))
                                << QString::fromLatin1(font) << spacing << kern << width
                                << QString::fromLatin1(gaps) << expected.value(row, 0);
                        }
                    }
                }
            }
        }
    }
    void layoutsKeepTheirFingerprints() {
        QFETCH(QString, font);
        QFETCH(int, spacing);
        QFETCH(bool, kern);
        QFETCH(int, width);
        QFETCH(QString, gaps);
        QFETCH(quint64, expected);
        if (corpus_.isEmpty()) QSKIP("the GPL text is not installed in /usr/share/common-licenses");
        const auto found =
            std::find_if(fonts_.cbegin(), fonts_.cend(),
                         [&](const FontRecord& record) { return record.Name == font; });
        QVERIFY(found != fonts_.cend());
        FontRecord record = *found;
        if (spacing == 2) record.Shape = MadeUpShape(record);
        const Result<PixelImage> strip = PictureReader::Load(record.BitmapPath);
        QVERIFY(strip.Ok());
        const PixelImage& pixels = strip.Value();
        RenderSettings settings = SharedState::StartSettings(record, false);
        settings.Proportional = spacing != 0;
        settings.AutoKern = kern;
        settings.WrapWidth = width;
        if (gaps == QLatin1String("tight gaps")) {
            settings.CharGap = -2;
            settings.LineGap = -1;
        }
        settings.NoIndents = gaps == QLatin1String("no indents");
        Fingerprint print;
        // One kerning for the three: its pulls hold for the font and the gap,
        // whatever the alignment.
        InkKerning kerning(
            [&](qint32 glyph) { return GlyphStrip::InkRowsOf(pixels, record, glyph); },
            GlyphLookup(record).Size());
        for (Alignment align : {Alignment::Left, Alignment::Centre, Alignment::Right}) {
            settings.Align = align;
            AddLayout(print,
                      TextLayout::Build(
                          corpus_, record, settings,
                          [&](qint32 glyph) { return GlyphStrip::InkOf(pixels, record, glyph); },
                          &kerning));
        }
        QCOMPARE(QStringLiteral("0x%1").arg(print.Value(), 16, 16, QLatin1Char('0')),
                 QStringLiteral("0x%1").arg(expected, 16, 16, QLatin1Char('0')));
    }
};

GLYPHORIA_REGISTER_TEST(LayoutFingerprintTest);
#include "LayoutFingerprintTest.moc"
