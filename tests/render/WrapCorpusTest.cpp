// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "TestRegistry.h"
#include "fonts/FontLoader.h"
#include "fonts/SharedState.h"
#include "picturefiles/PictureReader.h"
#include "render/GlyphStrip.h"
#include "render/TextLayout.h"

using namespace glyphoria;

namespace {

// The paragraphs of a licence text this system ships, each one line: its
// lines joined by single spaces.
QStringList Paragraphs(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty list, which licencesWrap takes as the sign to
    // skip its row instead of failing.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList paragraphs;
    // The pattern takes any run of blank lines, with or without spaces in them, as one separator.
    // It is static so that it is compiled once.
    static const QRegularExpression blankLines(QStringLiteral("\\n\\s*\\n"));
    for (const QString& block : QString::fromUtf8(file.readAll()).split(blankLines)) {
        // simplified() trims the ends and turns each run of whitespace, line breaks included, into
        // one space. The walk in licencesWrap counts on this: it treats only u' ' as a gap between
        // words.
        const QString paragraph = block.simplified();
        if (!paragraph.isEmpty()) paragraphs.append(paragraph);
    }
    return paragraphs;
}

}  // namespace

// Paragraphs of licence texts, wrapped at three widths with the shipped
// fonts: no line is wider than the width, and a word is broken only where
// it is wider than a line.
class WrapCorpusTest : public QObject {
    Q_OBJECT

private slots:
    void licencesWrap_data() {
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("proportional");
        QTest::addColumn<int>("width");
        // Two licences, two fonts, two spacings and three widths make 24 rows. Each row's name
        // holds all four values, so a failure tells which combination broke.
        for (const char* licence : {"GPL-3", "Apache-2.0"}) {
            for (const char* font : {"Terminal 8x13", "Mixed Case 6x8"}) {
                for (bool proportional : {false, true}) {
                    for (int width : {60, 200, 453}) {
                        QTest::addRow("%s, %s, %s, %d", licence, font,
                                      proportional ? "proportional" : "cells", width)
                            << QStringLiteral("/usr/share/common-licenses/%1").arg(licence) << font
                            << proportional << width;
                    }
                }
            }
        }
    }
    void licencesWrap() {
        QFETCH(QString, licence);
        QFETCH(QString, font);
        QFETCH(bool, proportional);
        QFETCH(int, width);
        const QStringList paragraphs = Paragraphs(licence);
        if (paragraphs.isEmpty()) QSKIP("the licence texts are not installed");
        SharedState state;
        QVERIFY(!LoadFonts(QStringLiteral(GLYPHORIA_SHIPPED_FONTS), state));
        const auto found =
            std::find_if(state.Fonts.begin(), state.Fonts.end(),
                         [&](const FontRecord& record) { return record.Name == font; });
        QVERIFY(found != state.Fonts.end());
        // A reference into state.Fonts, which must stay unchanged while record is in use.
        const FontRecord& record = *found;
        const PixelImage strip = PictureReader::Load(record.BitmapPath).Value();
        RenderSettings settings = SharedState::StartSettings(record, false);
        settings.Proportional = proportional;
        settings.WrapWidth = width;
        // Captures strip and record by reference, so both must outlive every layout built with it,
        // here the whole paragraph loop.
        const TextLayout::InkMeasure inkOf = [&](qint32 glyph) {
            return GlyphStrip::InkOf(strip, record, glyph);
        };
        for (const QString& paragraph : paragraphs) {
            const TextLayout layout = TextLayout::Build(paragraph, record, settings, inkOf);
            QVERIFY2(layout.Missing().isEmpty(), qPrintable(paragraph));
            // Every character but the spaces is a cell of its own, in text
            // order: the cells of each line are the characters it holds.
            QString glyphs = paragraph;
            glyphs.remove(u' ');
            // This also bounds the walk below: with as many cells as characters other than spaces,
            // stepping one cell per such character cannot run past the paragraph's end.
            QCOMPARE(layout.Cells().size(), size_t(glyphs.size()));
            // Kept from line to line, so that each line takes up the text where the one before it
            // stopped.
            qsizetype at = 0;  // in the paragraph
            const auto& lines = layout.Lines();
            for (size_t line = 0; line < lines.size(); ++line) {
                const auto first = static_cast<size_t>(lines[line].FirstCell);
                const auto end = static_cast<size_t>(layout.LineEnd(line));
                qint64 right = 0;
                for (size_t cell = first; cell < end; ++cell) {
                    const InkSpan ink = layout.DrawnColumns(layout.Cells()[cell]);
                    // The right edge of the ink, counted from the left margin as the wrap width
                    // is. With a margin of 1, a cell at 55, no shift and ink 5 wide starting at
                    // column 1, it is 55 + 0 + 1 + 5 - 1 = 60, which just fits a width of 60.
                    right = std::max(right, layout.CellLeftOf(cell) + lines[line].Shift + ink.Left +
                                                ink.Width - settings.LeftMargin);
                }
                // The characters of the line, from the paragraph.
                while (paragraph[at] == u' ') ++at;
                const qsizetype from = at;
                // Moves on by one character each time but counts a cell only for a non-space, so
                // it stops right after the line's last drawn character. For "ab c", three cells
                // take four steps; spaces after the c are left to the next line's skip.
                for (size_t cell = first; cell < end; ++at) {
                    if (paragraph[at] != u' ') ++cell;
                }
                const QString shown = paragraph.sliced(from, at - from);
                // A line of one cell may be wider than the width, as a single glyph cannot be
                // divided further.
                QVERIFY2(right <= width || end - first == 1,
                         qPrintable(QStringLiteral("%1 pixels: \"%2\"").arg(right).arg(shown)));
                // The paragraph's last line has no break after it to judge, and paragraph[at]
                // below needs an index within the text.
                if (at >= paragraph.size()) continue;
                // A break within a word: the word is wider than a line.
                const bool atBreak = paragraph[at] == u' ' || shown.endsWith(u'-');
                // A line may end before a space or just after a hyphen; any other end has cut a
                // word in two.
                if (!atBreak) {
                    qsizetype wordStart = from;
                    qsizetype wordEnd = at;
                    while (wordStart > 0 && paragraph[wordStart - 1] != u' ') --wordStart;
                    while (wordEnd < paragraph.size() && paragraph[wordEnd] != u' ') ++wordEnd;
                    const QString word = paragraph.sliced(wordStart, wordEnd - wordStart);
                    const TextLayout alone = TextLayout::Build(
                        word, record,
                        [&] {
                            // Works on a copy, since the next lines still need the wrap width in
                            // settings. A width of 0 turns wrapping off, so the text is measured
                            // on one line.
                            RenderSettings once = settings;
                            once.WrapWidth = 0;
                            return once;
                        }(),
                        inkOf);
                    const auto bounds = alone.DrawnBounds();
                    // Takes off the same left margin as the check of right above, so "wider" here
                    // is the exact opposite of "fits" there. A layout without bounds fails too.
                    QVERIFY2(bounds && bounds->Right - settings.LeftMargin > width,
                             qPrintable(QStringLiteral("\"%1\" broken, though it fits").arg(word)));
                }
            }
        }
    }
};

GLYPHORIA_REGISTER_TEST(WrapCorpusTest);
#include "WrapCorpusTest.moc"
