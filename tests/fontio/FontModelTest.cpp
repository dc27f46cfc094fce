// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "fontio/FontModel.h"
#include "fonts/FontLoader.h"
#include "fonts/SharedState.h"
#include "render/PictureJob.h"
#include "render/StripCache.h"

using namespace glyphoria;

namespace {

// Glyph art: one character a pixel, '.' background, '#' white ink, and the
// colour letters of the fixture fonts (r red, b blue ...).
Rgb ArtColour(QChar c) {
    // Background is the whole value 0, alpha included, so '.' has to be answered before any ink
    // colour is looked up.
    if (c == u'.') return 0;
    if (c == u'#') return 0xFFFFFFFFu;
    // The alpha byte is forced on, so no fixture colour can come out as 0 and be taken for
    // background when the glyph is read back.
    return ToRgb(fixture::ColourOf(c)) | 0xFF000000u;
}

// The inverse of ArtColour. A pixel of a colour outside the art alphabet becomes '?', so a
// comparison with expected art fails and prints the place instead of hiding the odd colour.
QChar ArtCharacter(Rgb pixel) {
    if (pixel == 0) return u'.';
    if (pixel == 0xFFFFFFFFu) return u'#';
    for (QChar c : QStringLiteral("rbycokgd")) {
        if (ArtColour(c) == pixel) return c;
    }
    return u'?';
}

// The width comes from the first row alone, so the rows of an art must be of one length. Empty art
// gives a cell of 0 x 0, without reading a first row that is not there.
GlyphCell CellOf(const QStringList& art) {
    GlyphCell cell(art.isEmpty() ? 0 : int(art[0].size()), int(art.size()));
    for (int y = 0; y < art.size(); ++y) {
        for (int x = 0; x < art[y].size(); ++x) cell.SetPixel({x, y}, ArtColour(art[y][x]));
    }
    return cell;
}

// Reads a cell back into the form CellOf takes, so a failed comparison of two arts shows rows of
// characters rather than raw pixel values.
QStringList ArtOf(const GlyphCell& cell) {
    QStringList art;
    for (int y = 0; y < cell.Height(); ++y) {
        QString row;
        for (int x = 0; x < cell.Width(); ++x) row += ArtCharacter(cell.Pixel({x, y}));
        art.append(row);
    }
    return art;
}

// A font of the characters, each glyph drawn from its art (all of one size).
FontModel ModelOf(const QList<QPair<char32_t, QStringList>>& glyphs, FontKind kind = kFntFont) {
    // The size of the font is that of the first glyph's art, so the list must hold at least one
    // glyph and that glyph at least one row.
    const QStringList& first = glyphs.first().second;
    QList<char32_t> characters;
    for (const auto& glyph : glyphs) characters.append(glyph.first);
    // The loop below paints by position in the list, so the characters must be distinct and
    // drawable: the model drops repeats and spaces, and every later index would then be off by
    // one.
    FontModel model(int(first[0].size()), int(first.size()), kind, characters);
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
        const GlyphCell cell = CellOf(glyphs[g].second);
        // One stroke a glyph makes its whole art a single step of the history. A blank glyph
        // leaves no step, since painting what is already there changes nothing. Tests that call
        // Undo on such a model depend on both.
        model.BeginStroke();
        for (int y = 0; y < cell.Height(); ++y) {
            for (int x = 0; x < cell.Width(); ++x) model.Paint(g, {x, y}, cell.Pixel({x, y}));
        }
        model.EndStroke();
    }
    return model;
}

const QStringList kBlank3x3{"...", "...", "..."};

}  // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data fills the table for
// the slot of the same name. Most tests build a small model, change it, and compare art written as
// text.
class FontModelTest : public QObject {
    Q_OBJECT

private slots:
    // The meaning of a and b depends on the tool: a pixel, the two ends of a line, or two opposite
    // corners. For "shift" a is the offset itself, and for "move" a is the top left of a 2 x 2
    // area and b the offset it travels.
    void toolsChangeTheGlyph_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("b");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");

        const QStringList ring{".....", ".###.", ".#.#.", ".###.", "....."};
        QTest::newRow("pencil") << "pencil" << QPoint(1, 2) << QPoint() << kBlank3x3
                                << QStringList{"...", "...", ".#."};
        QTest::newRow("pencil outside the cell")
            << "pencil" << QPoint(3, 0) << QPoint() << kBlank3x3 << kBlank3x3;
        QTest::newRow("eraser") << "eraser" << QPoint(2, 3) << QPoint() << ring
                                << QStringList{".....", ".###.", ".#.#.", ".#.#.", "....."};
        // One pixel a column, at the row nearest to the true line: over x = 0 to 3 the row is 0,
        // 0.67, 1.33 and 2, which rounds to 0, 1, 1, 2.
        QTest::newRow("line, shallow")
            << "line" << QPoint(0, 0) << QPoint(3, 2) << QStringList{"....", "....", "...."}
            << QStringList{"#...", ".##.", "...#"};
        // Here the line is taller than wide, so it has one pixel a row instead. It is drawn from
        // the bottom up, and must still cover the pixels between its ends.
        QTest::newRow("line, backwards and steep")
            << "line" << QPoint(1, 3) << QPoint(0, 0) << QStringList{"..", "..", "..", ".."}
            << QStringList{"#.", "#.", ".#", ".#"};
        // The end lies at column 5 of a cell 3 wide: the part inside is drawn and the rest
        // dropped, without the call being refused.
        QTest::newRow("line running out of the cell")
            << "line" << QPoint(0, 1) << QPoint(5, 1) << kBlank3x3
            << QStringList{"...", "###", "..."};
        // The corners come bottom right first, so they have to be put in order before drawing: (3,
        // 2) and (1, 0) span columns 1 to 3 and rows 0 to 2, both ends included.
        QTest::newRow("rectangle outline") << "rectangle" << QPoint(3, 2) << QPoint(1, 0)
                                           << QStringList{".....", ".....", ".....", "....."}
                                           << QStringList{".###.", ".#.#.", ".###.", "....."};
        QTest::newRow("rectangle filled")
            << "filled" << QPoint(1, 1) << QPoint(2, 2) << QStringList{"....", "....", "...."}
            << QStringList{"....", ".##.", ".##."};
        QTest::newRow("fill inside a ring")
            << "fill" << QPoint(2, 2) << QPoint() << ring
            << QStringList{".....", ".###.", ".###.", ".###.", "....."};
        QTest::newRow("fill outside a ring stays outside")
            << "fill" << QPoint(0, 0) << QPoint() << ring
            << QStringList{"#####", "#####", "##.##", "#####", "#####"};
        // Only neighbours sharing a side are joined. From (0, 0) the fill reaches (1, 0) and (0,
        // 1), then stops at the diagonal of ink; the three background pixels beyond it stay.
        QTest::newRow("fill does not pass corners")
            << "fill" << QPoint(0, 0) << QPoint() << QStringList{"..#", ".#.", "#.."}
            << QStringList{"###", "##.", "#.."};
        // Filling with background from an ink pixel clears the ink joined to it by sides. The
        // pixel at (2, 2) touches (1, 1) only by a corner and is kept.
        QTest::newRow("fill on ink takes the joined ink")
            << "fill-erase" << QPoint(1, 1) << QPoint() << QStringList{"#..", "##.", "..#"}
            << QStringList{"...", "...", "..#"};
        // The target covers part of the source: (0, 0) lands on (1, 1), which is itself a source
        // pixel. Moving pixel by pixel in place would read values already overwritten, so the area
        // has to be lifted whole before it is put down.
        QTest::newRow("move a selection, overlapping")
            << "move" << QPoint(0, 0) << QPoint(1, 1) << QStringList{"##..", "#...", "....", "...#"}
            << QStringList{"....", ".##.", ".#..", "...#"};
        // This row shows that b is an offset and not a target: the ink at (1, 0) moves by 2 to
        // column 3, outside the cell, and is lost. Moved to column 2 it would still be seen.
        QTest::newRow("move past the edge loses what falls out")
            << "move" << QPoint(1, 0) << QPoint(2, 0) << QStringList{"##.", "...", "..#"}
            << QStringList{"#..", "...", "..#"};
        QTest::newRow("flip left to right")
            << "flip-h" << QPoint() << QPoint() << QStringList{"##.", "#..", "#.."}
            << QStringList{".##", "..#", "..#"};
        QTest::newRow("flip top to bottom")
            << "flip-v" << QPoint() << QPoint() << QStringList{"##.", "#..", "..."}
            << QStringList{"...", "#..", "##."};
        // Nothing wraps round: the ink of column 2 is gone, and the column opened at the left is
        // background.
        QTest::newRow("shift right: the last column is lost")
            << "shift" << QPoint(1, 0) << QPoint() << QStringList{"#.#", "#..", "..."}
            << QStringList{".#.", ".#.", "..."};
        // Rows count downwards, so a negative offset moves the ink up. The top row is lost and a
        // blank one comes in at the bottom.
        QTest::newRow("shift up") << "shift" << QPoint(0, -1) << QPoint()
                                  << QStringList{"#..", ".#.", "..#"}
                                  << QStringList{".#.", "..#", "..."};
        QTest::newRow("clear") << "clear" << QPoint() << QPoint() << ring
                               << QStringList{".....", ".....", ".....", ".....", "....."};
    }
    void toolsChangeTheGlyph() {
        QFETCH(QString, tool);
        QFETCH(QPoint, a);
        QFETCH(QPoint, b);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // The second glyph is a witness: every tool works on glyph 0, and glyph 1 must come out
        // equal to the copy taken here.
        FontModel model = ModelOf({{U'A', before}, {U'B', kBlank3x3}});
        const GlyphCell untouched = model.Glyph(1);
        const Rgb ink = 0xFFFFFFFFu;
        // Each row's tool name matches one of these tests. A name matching none would leave the
        // glyph as it was, which the comparison with the expected art catches wherever that art
        // differs from the start.
        if (tool == "pencil") model.Paint(0, a, ink);
        if (tool == "eraser") model.Paint(0, a, 0);
        if (tool == "line") model.DrawLine(0, a, b, ink);
        if (tool == "rectangle") model.DrawRectangle(0, GlyphCell::Between(a, b), ink, false);
        if (tool == "filled") model.DrawRectangle(0, GlyphCell::Between(a, b), ink, true);
        if (tool == "fill") model.Fill(0, a, ink);
        if (tool == "fill-erase") model.Fill(0, a, 0);
        if (tool == "move") model.MoveArea(0, QRect(a, QSize(2, 2)), b);
        if (tool == "flip-h") model.Flip(0, Qt::Horizontal);
        if (tool == "flip-v") model.Flip(0, Qt::Vertical);
        if (tool == "shift") model.Shift(0, a.x(), a.y());
        if (tool == "clear") model.Clear(0);
        QCOMPARE(ArtOf(model.Glyph(0)), after);
        QCOMPARE(model.Glyph(1), untouched);
        // Every change is one step back to the glyph as it was; none is no step.
        if (before != after) {
            // Undo returns the index of the glyph it changed. Getting the art back with a single
            // call shows that a tool touching many pixels, such as a fill, was recorded as one
            // step.
            QCOMPARE(model.Undo(), std::optional<qsizetype>(0));
            QCOMPARE(ArtOf(model.Glyph(0)), before);
            QCOMPARE(model.Redo(), std::optional<qsizetype>(0));
            QCOMPARE(ArtOf(model.Glyph(0)), after);
        } else {
            FontModel start = ModelOf({{U'A', before}, {U'B', kBlank3x3}});
            model.Undo();
            start.Undo();
            QVERIFY(model == start);
        }
    }

    // A script over two glyphs A and B: "A x y" paints a pixel of A, "a x y"
    // erases one, "u" undoes, "r" redoes, "[ ... ]" is one stroke.
    void undoAndRedoWalkAcrossGlyphs_data() {
        // The last two columns tell where in the history the script ends, which the art alone
        // cannot show: a step wrongly recorded or dropped can leave the same pixels.
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("artA");
        QTest::addColumn<QStringList>("artB");
        QTest::addColumn<bool>("canUndo");
        QTest::addColumn<bool>("canRedo");

        QTest::newRow("two glyphs, one undo takes the later")
            << QStringList{"A 0 0", "B 1 1", "u"} << QStringList{"#..", "...", "..."} << kBlank3x3
            << true << true;
        // The history belongs to the font and not to a glyph: the three undos take back A, then B,
        // then A again, in the reverse order of the painting.
        QTest::newRow("undo all the way back, across glyphs")
            << QStringList{"A 0 0", "B 1 1", "A 2 2", "u", "u", "u"} << kBlank3x3 << kBlank3x3
            << false << true;
        QTest::newRow("redo all the way forward")
            << QStringList{"A 0 0", "B 1 1", "u", "u", "r", "r"} << QStringList{"#..", "...", "..."}
            << QStringList{"...", ".#.", "..."} << true << false;
        // The two surplus undos must not move the position in the history below its start, or the
        // one redo would not bring the pixel of A back.
        QTest::newRow("undo past the start changes nothing")
            << QStringList{"A 0 0", "u", "u", "u", "r"} << QStringList{"#..", "...", "..."}
            << kBlank3x3 << true << false;
        // Painting B after the undo starts a new branch, so the undone pixel at (1, 0) is
        // forgotten and the closing redo finds nothing to do.
        QTest::newRow("a change after undo drops what could be redone")
            << QStringList{"A 0 0", "A 1 0", "u", "B 2 2", "r"} << QStringList{"#..", "...", "..."}
            << QStringList{"...", "...", "..#"} << true << false;
        // The stroke also erases (0, 0), painted before it. One undo must bring that pixel back
        // along with removing the two the stroke added.
        QTest::newRow("a stroke is one step")
            << QStringList{"A 0 0", "[", "A 1 1", "A 2 2", "a 0 0", "]", "u"}
            << QStringList{"#..", "...", "..."} << kBlank3x3 << true << true;
        QTest::newRow("a stroke redone whole")
            << QStringList{"[", "A 1 1", "A 2 2", "]", "u", "r"} << QStringList{"...", ".#.", "..#"}
            << kBlank3x3 << true << false;
        // The single undo takes back only B, the glyph touched last in the stroke. The step of A
        // remains, so both undo and redo are possible at the end.
        QTest::newRow("a stroke over two glyphs is a step for each")
            << QStringList{"[", "A 0 0", "B 0 0", "]", "u"} << QStringList{"#..", "...", "..."}
            << kBlank3x3 << true << true;
        // Of three commands only the first changes a pixel, so one undo reaches the start of the
        // history.
        QTest::newRow("painting what is there is no step")
            << QStringList{"A 0 0", "A 0 0", "a 1 1", "u"} << kBlank3x3 << kBlank3x3 << false
            << true;
    }
    void undoAndRedoWalkAcrossGlyphs() {
        QFETCH(QStringList, script);
        FontModel model = ModelOf({{U'A', kBlank3x3}, {U'B', kBlank3x3}});
        // The glyphs as made are no steps of the script.
        while (model.CanUndo()) model.Undo();
        while (model.CanRedo()) model.Redo();
        // A font made by the constructor starts with an empty history, so the undo and redo flags
        // checked at the end come from the script alone.
        FontModel fresh(3, 3, kFntFont, {U'A', U'B'});
        for (const QString& command : script) {
            const QStringList words = command.split(u' ');
            if (command == "u") {
                model.Undo();
                fresh.Undo();
            } else if (command == "r") {
                model.Redo();
                fresh.Redo();
            } else if (command == "[") {
                fresh.BeginStroke();
            } else if (command == "]") {
                fresh.EndStroke();
            } else {
                // The letter picks the glyph whatever its case, and the case picks the colour: "a
                // 1 1" erases a pixel of the first glyph. A letter other than A means the second
                // glyph.
                const qsizetype glyph = words[0].toUpper() == "A" ? 0 : 1;
                const Rgb colour = words[0].isUpper() ? 0xFFFFFFFFu : 0;
                fresh.Paint(glyph, {words[1].toInt(), words[2].toInt()}, colour);
            }
        }
        QFETCH(QStringList, artA);
        QFETCH(QStringList, artB);
        QFETCH(bool, canUndo);
        QFETCH(bool, canRedo);
        QCOMPARE(ArtOf(fresh.Glyph(0)), artA);
        QCOMPARE(ArtOf(fresh.Glyph(1)), artB);
        QCOMPARE(fresh.CanUndo(), canUndo);
        QCOMPARE(fresh.CanRedo(), canRedo);
    }

    void undoTellsWhichGlyphChanged() {
        FontModel model(2, 2, kFntFont, {U'A', U'B', U'C'});
        model.Paint(2, {0, 0}, 0xFFFFFFFFu);
        model.Paint(0, {1, 1}, 0xFFFFFFFFu);
        model.Add(U'D');
        // Adding a character changes the list of glyphs, so no single index fits and -1 is
        // returned. An empty result, as in the fourth call, means that there was nothing to undo.
        QCOMPARE(model.Undo(), std::optional<qsizetype>(-1));  // the font as a whole
        QCOMPARE(model.Undo(), std::optional<qsizetype>(0));
        QCOMPARE(model.Undo(), std::optional<qsizetype>(2));
        QCOMPARE(model.Undo(), std::optional<qsizetype>());
        // Redo goes forward from the oldest undone step, so the first glyph reported is 2, the one
        // painted first.
        QCOMPARE(model.Redo(), std::optional<qsizetype>(2));
    }

    void modifiedFollowsTheSavedStep() {
        QTemporaryDir dir;
        FontModel model(2, 2, kFntFont, {U'A'});
        QVERIFY(!model.Modified());
        model.Paint(0, {0, 0}, 0xFFFFFFFFu);
        QVERIFY(model.Modified());
        // Save returns its problem, if any, so an empty result is success. It also marks the
        // present position in the history as the saved one, which Undo leaves and Redo returns to.
        QVERIFY(!model.Save(dir.path(), "F", false));
        QVERIFY(!model.Modified());
        model.Undo();
        QVERIFY(model.Modified());
        model.Redo();
        QVERIFY(!model.Modified());
        // The saved step dropped by a new branch of changes cannot come back.
        model.Undo();
        model.Paint(0, {1, 1}, 0xFFFFFFFFu);
        model.Undo();
        QVERIFY(model.Modified());
    }

    void theHistoryKeepsItsNewestSteps() {
        FontModel model(1, 1, kFntFont, {U'A'});
        // The colour alternates so that each paint changes the pixel; painting the same colour
        // again would record no step. Ten steps beyond the limit push the ten oldest out.
        for (qsizetype i = 0; i < FontModel::kMaxSteps + 10; ++i) {
            model.Paint(0, {0, 0}, i % 2 ? 0 : 0xFFFFFFFFu);
        }
        // The loop tests whether Undo returned a value, not the value itself, so glyph index 0
        // still counts as a step.
        qsizetype undone = 0;
        while (model.Undo()) ++undone;
        QCOMPARE(undone, FontModel::kMaxSteps);
    }

    void resizeIsAnchoredOnTheBaseline_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("after");

        const QStringList glyph{"#..", ".#.", "..#"};
        QTest::newRow("taller: rows above")
            << glyph << QSize(3, 5) << QStringList{"...", "...", "#..", ".#.", "..#"};
        QTest::newRow("shorter: the top rows go")
            << glyph << QSize(3, 2) << QStringList{".#.", "..#"};
        QTest::newRow("wider: columns at the right")
            << glyph << QSize(4, 3) << QStringList{"#...", ".#..", "..#."};
        QTest::newRow("narrower: the right columns go")
            << glyph << QSize(2, 3) << QStringList{"#.", ".#", ".."};
        // One row is added at the top and the right column cut: the art moves down by one, and the
        // ink of its last row, in column 2, falls out.
        QTest::newRow("both ways") << glyph << QSize(2, 4) << QStringList{"..", "#.", ".#", ".."};
    }
    void resizeIsAnchoredOnTheBaseline() {
        QFETCH(QStringList, before);
        QFETCH(QSize, size);
        QFETCH(QStringList, after);
        FontModel model = ModelOf({{U'A', before}, {U'B', before}});
        QVERIFY(model.Resize(size.width(), size.height()));
        QCOMPARE(model.Width(), size.width());
        QCOMPARE(model.Height(), size.height());
        QCOMPARE(ArtOf(model.Glyph(0)), after);
        QCOMPARE(ArtOf(model.Glyph(1)), after);
        // One undo must restore both the pixels that were cut off and the old cell size.
        QVERIFY(model.Undo());
        QCOMPARE(ArtOf(model.Glyph(0)), before);
        QCOMPARE(model.Width(), int(before[0].size()));
    }

    void resizeMovesTheMetricsWithTheCell() {
        FontModel model(4, 6, kFntFont, {U'A', U'B'});
        // Ascent and descent, 4 and 2, add up to the height of 6. The two rows gained by the
        // resize lie above the baseline, so the ascent becomes 6 and the descent stays 2.
        model.SetLineMetrics(4, 2);
        model.SetMetrics(1, {6, 1, 3});
        QVERIFY(model.Resize(5, 8));
        QCOMPARE(model.Ascent(), 6);
        QCOMPARE(model.Descent(), 2);
        // The advance that was the cell width follows it; another stays.
        QCOMPARE(model.MetricsOf(0), (GlyphMetrics{5, 0, 8}));
        // The third value is raised by the same two rows, from 3 to 5. The advance of 6 was not
        // the old cell width of 4, so it is kept.
        QCOMPARE(model.MetricsOf(1), (GlyphMetrics{6, 1, 5}));
    }

    void resizeRefusesSizesNoStripHolds_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("no width") << QSize(0, 4);
        QTest::newRow("negative height") << QSize(4, -1);
        QTest::newRow("too wide") << QSize(FontModel::kMaxCellSide + 1, 4);
    }
    void resizeRefusesSizesNoStripHolds() {
        QFETCH(QSize, size);
        FontModel model(3, 3, kFntFont, {U'A'});
        // A refused resize must leave no trace: neither a changed size nor a step in the history.
        QVERIFY(!model.Resize(size.width(), size.height()));
        QCOMPARE(model.Width(), 3);
        QVERIFY(!model.CanUndo());
    }

    void metricsStartFromTheCell() {
        FontModel model(5, 7, kFntFont, {U'A', U'B'});
        // Until metrics are set, MetricsOf answers from the cell: its width as advance, 0, and its
        // height.
        QVERIFY(!model.Shape().HasMetrics);
        QCOMPARE(model.MetricsOf(0), (GlyphMetrics{5, 0, 7}));
        // Setting one glyph turns metrics on for the whole font, while the other glyphs keep the
        // values taken from the cell. The undo below must take back the flag together with the
        // values.
        model.SetMetrics(0, {4, -1, 6});
        QVERIFY(model.Shape().HasMetrics);
        QCOMPARE(model.MetricsOf(0), (GlyphMetrics{4, -1, 6}));
        QCOMPARE(model.MetricsOf(1), (GlyphMetrics{5, 0, 7}));
        QCOMPARE(model.Ascent(), 7);
        model.Undo();
        QVERIFY(!model.Shape().HasMetrics);
    }

    void charactersAreAddedRemovedMovedAndDuplicated_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QString>("glyphOfC");  // the art of the glyph drawing 'C', one row
        // The number is the CharacterFault as an int. In these rows 0 answers a character that
        // cannot be drawn, 1 one that the font already has, and 2 a glyph duplicated onto itself.
        QTest::addColumn<int>("fault");         // -1: done

        // The font: A is "#.", B is ".#", each one row.
        QTest::newRow("add") << "add C"
                             << "ABC"
                             << ".." << -1;
        QTest::newRow("add what is there") << "add A"
                                           << "AB"
                                           << "" << 1;
        // Of the two spaces the first separates the verb from its argument and the second is the
        // argument.
        QTest::newRow("add a space") << "add  "
                                     << "AB"
                                     << "" << 0;
        QTest::newRow("add a line feed") << "add \n"
                                         << "AB"
                                         << "" << 0;
        QTest::newRow("add beyond the basic plane")
            << QStringLiteral("add \U0001F600") << QStringLiteral("AB\U0001F600") << "" << -1;
        QTest::newRow("remove") << "remove A"
                                << "B"
                                << "" << -1;
        QTest::newRow("move") << "move B"
                              << "BA"
                              << "" << -1;
        QTest::newRow("duplicate into a new character") << "dup A C"
                                                        << "ABC"
                                                        << "#." << -1;
        QTest::newRow("duplicate over a glyph") << "dup A B"
                                                << "AB"
                                                << "" << -1;
        QTest::newRow("duplicate onto itself") << "dup A A"
                                               << "AB"
                                               << "" << 2;
    }
    void charactersAreAddedRemovedMovedAndDuplicated() {
        QFETCH(QString, command);
        QFETCH(QString, characters);
        QFETCH(QString, glyphOfC);
        QFETCH(int, fault);
        FontModel model = ModelOf({{U'A', {"#."}}, {U'B', {".#"}}});
        const FontModel before = model;
        const QString verb = command.section(u' ', 0, 0);
        // Split into code points, so that a character beyond the basic plane, two units in a
        // QString, is one argument. Exactly one separator is skipped. For "dup A C" the list is A,
        // space, C, which is why the target is read at index 2.
        const QList<uint> arguments = command.mid(verb.size() + 1).toUcs4();
        std::optional<FontModel::CharacterFault> problem;
        if (verb == "add") problem = model.Add(arguments[0]);
        if (verb == "remove") model.Remove(model.IndexOf(arguments[0]));
        if (verb == "move") model.MoveGlyph(model.IndexOf(arguments[0]), 0);
        if (verb == "dup") problem = model.Duplicate(model.IndexOf(arguments[0]), arguments[2]);
        QCOMPARE(problem ? int(*problem) : -1, fault);
        QCOMPARE(model.Characters(), characters);
        if (!glyphOfC.isEmpty()) QCOMPARE(ArtOf(model.Glyph(model.IndexOf(U'C'))), {glyphOfC});
        if (command == "dup A B") QCOMPARE(ArtOf(model.Glyph(1)), QStringList{"#."});
        if (command == "move B") QCOMPARE(ArtOf(model.Glyph(0)), QStringList{".#"});
        // Each change is one step; a refused one none.
        if (fault < 0) {
            QVERIFY(!(model == before));
            // Even a duplicate over an existing glyph, which leaves the list of characters alone,
            // is reported as a change of the whole font.
            QCOMPARE(model.Undo(), std::optional<qsizetype>(-1));
            // The model now has a step to redo and the copy has none, so equality has to concern
            // the font and not its history.
            QVERIFY(model == before);
        } else {
            QVERIFY(model == before);
            // Both models take back one step, the drawing of B. Had the refused command recorded a
            // step, the model's undo would be spent on it, and B would still be drawn there but
            // not in the other.
            FontModel earlier = before;
            model.Undo();
            earlier.Undo();
            QVERIFY(model == earlier);
        }
    }

    void duplicateCopiesTheMetrics() {
        FontModel model(3, 3, kFntFont, {U'A', U'B'});
        model.SetMetrics(0, {2, 1, 3});
        QVERIFY(!model.Duplicate(0, U'\u0410'));
        QCOMPARE(model.MetricsOf(model.IndexOf(U'\u0410')), (GlyphMetrics{2, 1, 3}));
        // The target exists by now, so its metrics are overwritten too: the values set for A give
        // way to those B takes from the cell.
        QVERIFY(!model.Duplicate(1, U'\u0410'));
        QCOMPARE(model.MetricsOf(model.IndexOf(U'\u0410')), (GlyphMetrics{3, 0, 3}));
    }

    void aNewFontTakesEachDrawableCharacterOnce() {
        // The space, the carriage return and the second 'a' are left out and the order of the rest
        // is kept, so index 2 is 'c'.
        const FontModel model(4, 5, kPicFont, {U'a', U' ', U'b', U'a', U'\r', U'c'});
        QCOMPARE(model.Characters(), QStringLiteral("abc"));
        QCOMPARE(model.Width(), 4);
        QVERIFY(model.Glyph(2).IsBlank());
        QVERIFY(!model.Modified());
    }

    void theSavedFolderReadsBackAsTheModel_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("compare");
        QTest::addColumn<bool>("metrics");
        QTest::addColumn<QString>("characters");

        QTest::newRow("FNT") << int(kFntFont) << int(kBinaryCompare) << false << "AB";
        QTest::newRow("FNT with metrics") << int(kFntFont) << int(kBinaryCompare) << true << "AB";
        QTest::newRow("PIC compared as text")
            << int(kPicFont) << int(kTextCompare) << false << QStringLiteral("Aa\u0416");
        QTest::newRow("one character") << int(kFntFont) << int(kBinaryCompare) << false << "x";
        QTest::newRow("beyond the basic plane")
            << int(kPicFont) << int(kBinaryCompare) << true << QStringLiteral("\U0001F600z");
    }
    void theSavedFolderReadsBackAsTheModel() {
        QFETCH(int, kind);
        QFETCH(int, compare);
        QFETCH(bool, metrics);
        QFETCH(QString, characters);
        QList<char32_t> list;
        for (uint c : characters.toUcs4()) list.append(c);
        FontModel made(3, 4, FontKind(kind), list);
        // The comparison mode is set on a GlyphSet, so the font goes through one and back before
        // it is drawn on.
        GlyphSet set = made.ToSet();
        set.CompareMode = Comparison(compare);
        FontModel model = FontModel::FromSet(set);
        // Every pixel a colour of its own, magenta (the writer's key) among them.
        const QList<Rgb> colours{0xFFFF00FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF102030u, 0xFF808080u};
        // Each glyph uses two neighbouring colours of the list, wrapping at its end: glyph 0 gets
        // a magenta pixel and a white line, glyph 1 a white pixel and a black line.
        for (qsizetype g = 0; g < model.Size(); ++g) {
            model.Paint(g, {0, 0}, colours[g % colours.size()]);
            model.DrawLine(g, {1, 1}, {2, 3}, colours[(g + 1) % colours.size()]);
        }
        if (metrics) {
            model.SetLineMetrics(3, 1);
            model.SetMetrics(0, {2, -1, 2});
        }
        QTemporaryDir dir;
        QVERIFY(!model.Save(dir.path(), "Drawn", false));
        const Result<FontRecord> record = FontLoader::ReadFontDescriptor(dir.path(), "Drawn");
        // Error() is called only where the result holds no value, even if the message is built for
        // a check that passes.
        QVERIFY2(record.Ok(), qPrintable(record.Ok() ? QString() : record.Error().WithPath()));
        const Result<FontModel> read = FontModel::Open(record.Value());
        QVERIFY(read.Ok());
        QVERIFY(read.Value() == model);
        QCOMPARE(read.Value().Characters(), characters);
        QCOMPARE(read.Value().MetricsOf(0), model.MetricsOf(0));
    }

    void openingTakesTheCellTheRendererDraws() {
        // "A" twice: the second cell is never drawn; the space is drawn by the
        // program itself; key pixels are background.
        fixture::FontsFolder folder;
        // Cells are 2 x 2 and start every three columns, below one separating row: 4 x 2 pixels
        // and 3 separators make the width of 11. Cell 0 is the first A, cell 1 the space, cell 2
        // the second A and cell 3, at column 9, the b.
        const FontRecord font = fixture::WriteFont(
            folder.FolderOf("F"), fixture::Picture({"xxxxxxxxxxx", "r.xbbxyyxcc", ".rx..xyyx.c"}),
            2, 2, "A Ab", kPicFont, fixture::kKey, kBinaryCompare);
        const Result<FontModel> model = FontModel::Open(font);
        QVERIFY(model.Ok());
        QCOMPARE(model.Value().Characters(), QStringLiteral("Ab"));
        QCOMPARE(ArtOf(model.Value().Glyph(0)), (QStringList{"r.", ".r"}));
        QCOMPARE(ArtOf(model.Value().Glyph(1)), (QStringList{"cc", ".c"}));
    }

    void theModelsStripDrawsAsItsSavedFolder_data() {
        QTest::addColumn<bool>("keyColourPainted");
        QTest::newRow("ink of ordinary colours") << false;
        QTest::newRow("a pixel in the strip's key colour") << true;
    }
    void theModelsStripDrawsAsItsSavedFolder() {
        QFETCH(bool, keyColourPainted);
        FontModel model =
            ModelOf({{U'H', {"#.#", "###", "#.#"}}, {U'i', {".#.", "...", ".#."}}}, kPicFont);
        // The corner pixel of the strip holds its key colour. Asking for the strip here also makes
        // sure that it exists before the edits.
        const Rgb key = model.Strip().Pixel(0, 0);
        // Edits after the strip is made are patched into it, cell by cell.
        model.Paint(1, {1, 1}, keyColourPainted ? key : 0xFF00FF00u);
        model.Flip(0, Qt::Vertical);
        // In the strip each cell takes 4 columns, 3 of glyph and 1 of separator, below a
        // separating row. Pixel (1, 1) of glyph 1 is therefore at column 1 * 4 + 1 = 5 and row 1 +
        // 1 = 2.
        QCOMPARE(model.Strip().Pixel(1 * 4 + 1, 2), keyColourPainted ? key : 0xFF00FF00u);
        // Once a glyph uses the key colour as ink, the record has to name another key, or that
        // pixel would be drawn as background.
        QVERIFY(!keyColourPainted || ToRgb(model.Record("").KeyColor) != key);

        QTemporaryDir dir;
        QVERIFY(!model.Save(dir.path(), "F", false));
        const FontRecord saved = FontLoader::ReadFontDescriptor(dir.path(), "F").Value();
        StripCache held;
        const FontRecord edited = model.Record(QStringLiteral("/nowhere/font.bmp"));
        // The strip is held under the very path the record names, where no file is expected, so
        // the second job has to draw from the cache.
        held.Hold(edited.BitmapPath, model.Strip());
        RenderSettings settings = SharedState::StartSettings(saved, false);
        const PictureJob fromDisk(u"Hi iH", saved, settings, PictureFrame::Window(40, 12));
        const PictureJob fromModel(u"Hi iH", edited, settings, PictureFrame::Window(40, 12), &held);
        QVERIFY(!fromModel.StripFailure());
        QCOMPARE(fromModel.Picture().Value(), fromDisk.Picture().Value());
    }

    // Kerning by the ink keeps its pulls in the strip cache from one picture
    // to the next; a glyph edited in the model, its strip held in the cache as
    // the window holds it, is measured again: the picture through the cache is
    // the one a fresh cache makes, after the edit and after its undo.
    void keptKerningFollowsAnEditedGlyph_data() {
        QTest::addColumn<QString>("tool");
        QTest::newRow("a pixel in the way of the bar") << "pencil";
        QTest::newRow("the foot flipped away") << "flip";
        QTest::newRow("the foot erased") << "eraser";
    }
    void keptKerningFollowsAnEditedGlyph() {
        QFETCH(QString, tool);
        FontModel model = ModelOf(
            {{U'L', {"#....", "#....", "#####"}}, {U'T', {"#####", "..#..", "..#.."}}}, kPicFont);
        const QString path = QStringLiteral("/nowhere/font.bmp");
        RenderSettings settings = SharedState::StartSettings(model.Record(path), false);
        settings.Proportional = true;
        settings.AutoKern = true;
        StripCache kept;
        // The strip is held anew for every picture, so the cache is handed the model's present
        // pixels each time. The image is returned by value, since the job that made it ends with
        // the statement.
        const auto picture = [&](StripCache& strips) {
            strips.Hold(path, model.Strip());
            return PictureJob(u"LTL", model.Record(path), settings, PictureFrame::Window(30, 5),
                              &strips)
                .Picture()
                .Value();
        };
        // An empty cache for each call has no pulls to reuse, which makes its picture the
        // reference for the kept one.
        const auto fresh = [&] {
            StripCache strips;
            return picture(strips);
        };
        // This first picture fills the kept cache with the pulls of the unedited glyphs; without
        // it there would be nothing stale for the later comparisons to find.
        const PixelImage before = picture(kept);
        QCOMPARE(before, fresh());
        if (tool == "pencil") model.Paint(0, {4, 0}, 0xFFFFFFFFu);
        // The foot spans all five columns and looks the same mirrored. What moves is the stem,
        // from column 0 to column 4, where it meets the bar of the T.
        if (tool == "flip") model.Flip(0, Qt::Horizontal);
        // Only column 0 of the foot is left, so the L becomes a bare stem and the T after it can
        // come closer.
        if (tool == "eraser") model.DrawLine(0, {1, 2}, {4, 2}, 0);
        const PixelImage edited = picture(kept);
        QCOMPARE(edited, fresh());
        // The edit moves the T: a cache that kept the old pulls would show it.
        QVERIFY(edited != before);
        QVERIFY(model.Undo());
        QCOMPARE(picture(kept), before);
    }
};

GLYPHORIA_REGISTER_TEST(FontModelTest);
#include "FontModelTest.moc"
