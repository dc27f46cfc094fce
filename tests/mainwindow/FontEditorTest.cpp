// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QComboBox>
#include <QDir>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "QtPictures.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "fonteditor/FontEditor.h"
#include "fonts/FontLoader.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;
using glyphoria::fonteditor::EditorQuestions;
using glyphoria::fonteditor::FontEditor;
using glyphoria::fonteditor::PixelGrid;

namespace {

// Answers the editor's questions from a script and writes down what it was asked.
class ScriptedQuestions : public EditorQuestions {
public:
    // Each AskText takes the first name off the list, so a test that expects two questions queues
    // two names, in the order they will be asked.
    QStringList Names;  // answers to AskText, in order; none left: cancelled
    // Taken from the front like Names. An empty list answers Cancel, so a close that a test did
    // not script leaves the editor open instead of losing the edit.
    QList<Unsaved> UnsavedAnswers;
    // One entry for each AskUnsaved or AskText, in call order: "unsaved " and the font's name, or
    // the title, ": " and the proposed text. AskNewFont and AskSheetLayout leave no trace here.
    QStringList Asked;
    QStringList Told;

    Unsaved AskUnsaved(const QString& font) override {
        Asked.append(QStringLiteral("unsaved ") + font);
        return UnsavedAnswers.isEmpty() ? Unsaved::Cancel : UnsavedAnswers.takeFirst();
    }
    std::optional<QString> AskText(const QString& title, const QString&,
                                   const QString& proposed) override {
        Asked.append(title + QStringLiteral(": ") + proposed);
        if (Names.isEmpty()) return std::nullopt;
        return Names.takeFirst();
    }
    std::optional<fonteditor::NewFontRequest> AskNewFont() override { return std::nullopt; }
    // Unlike the two queues this is not used up: the same layout answers each import until a test
    // replaces it, and while it is empty the question counts as cancelled.
    std::optional<SheetReader::Layout> Sheet;
    std::optional<SheetReader::Layout> AskSheetLayout() override { return Sheet; }
    void Tell(const QString& text) override { Told.append(text); }
};

// The middle of a pixel of the grid, where a user clicks it.
QPoint Centre(const PixelGrid& grid, const FontModel& model, QPoint pixel) {
    // Works backwards from a cell drawn centred in the widget. With a grid 100 wide, a model 3
    // wide and a scale of 10, the origin is (100 - 30) / 2 = 35, and pixel 1 is hit at 35 + 10 + 5
    // = 50. The result holds only for the grid's present size and scale, so take it again after
    // either changes.
    const int scale = grid.Scale();
    const QPoint origin((grid.width() - model.Width() * scale) / 2,
                        (grid.height() - model.Height() * scale) / 2);
    return origin + pixel * scale + QPoint(scale / 2, scale / 2);
}

// The editor as the active window, with the keys going to it; the main
// window's own activation may come after the editor was shown.
bool Activated(QWidget* editor) {
    // A null editor gives false, so the QVERIFY around this call ends the test before the pointer
    // is used.
    if (editor == nullptr) return false;
    // Being active once is not enough. After each success the loop lets events run for 10 ms, in
    // which a late activation of the main window can take the focus away, and then the loop
    // condition looks again. After 20 attempts it gives up, and the last line reports how things
    // stand.
    for (int attempt = 0; attempt < 20 && !editor->isActiveWindow(); ++attempt) {
        editor->activateWindow();
        if (QTest::qWaitForWindowActive(editor)) QTest::qWait(10);
    }
    return editor->isActiveWindow();
}

// A file that cannot be opened reads as an empty array and not as a failure.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs init() and cleanup() around each test slot, and around each row of a data-driven
// one, so every run gets its own fonts folder, user folder and window. Q_OBJECT in a .cpp file is
// what makes the .moc include at the end necessary.
class FontEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        userData_ = std::make_unique<QTemporaryDir>();
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        // This has to come before UserFolder() is called for the harness below, so that a user
        // folder found through this variable lies in the temporary directory and not among the
        // real fonts of whoever runs the tests.
        qputenv("XDG_DATA_HOME", userData_->path().toLocal8Bit());
        fonts_ = std::make_unique<fixture::FixtureFonts>();
        harness_ = std::make_unique<WindowHarness>(
            FontFolders(QStringList{fonts_->Path(), FontFolders::UserFolder()}));
        harness_->Window().SetEditorQuestions(questions_);
        // Assigned into the same object, which the window already uses, so the script starts empty
        // while the window goes on seeing what the tests put into questions_ later.
        questions_ = ScriptedQuestions();
    }
    void cleanup() {
        // Taken down in the reverse order of init(): the window goes first, while the font folders
        // it was given still exist.
        harness_.reset();
        fonts_.reset();
        // A variable that was unset before comes back as an empty one, which the XDG rules treat
        // as unset.
        qputenv("XDG_DATA_HOME", oldDataHome_);
        userData_.reset();
    }

    void aStrokeShowsAtOnceUndoTakesItBackAndSaveKeepsIt() {
        frmMain& window = harness_->Shown();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("AB\r\nBA"));
        const QImage untouched = window.PictureAsShown();
        // Kept from before any edit, to show after the save that the shipped strip is byte for
        // byte the same.
        const QByteArray shippedStrip = FileBytes(fonts_->StripPath("Alpha"));
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        QVERIFY(editor);
        QCOMPARE(editor->Model().Characters(), fixture::FixtureFonts::kCharset);
        editor->ChooseGlyph(editor->Model().IndexOf(U'A'));
        PixelGrid* grid = editor->Grid();
        // A reference, so the checks below see each edit, undo and save without fetching the model
        // again.
        const FontModel& model = editor->Model();
        const qsizetype a = model.IndexOf(U'A');

        // An eraser stroke along the top row, picked by its letter.
        QTest::keyClick(grid, Qt::Key_E);
        QCOMPARE(grid->CurrentTool(), PixelGrid::Tool::Eraser);
        QVERIFY(editor->findChild<QAbstractButton*>("EraserTool")->isChecked());
        QTest::mousePress(grid, Qt::LeftButton, {}, Centre(*grid, model, {0, 0}));
        QTest::mouseMove(grid, Centre(*grid, model, {1, 0}));
        // Pixel 2 gets no move of its own; the stroke has to reach it through the position of the
        // release.
        QTest::mouseRelease(grid, Qt::LeftButton, {}, Centre(*grid, model, {2, 0}));
        // An erased pixel reads as 0, while the row below must keep its ink.
        for (int x = 0; x < 3; ++x) QCOMPARE(model.Glyph(a).Pixel({x, 0}), QRgb(0));
        QVERIFY(model.Glyph(a).Pixel({0, 1}) != 0);
        const QImage stroked = window.PictureAsShown();
        QVERIFY(stroked != untouched);

        // One stroke, one step.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.PictureAsShown(), untouched);
        // Nothing is left to undo after one Ctrl+Z, so press, move and release made a single step,
        // and choosing the glyph and the tool made none.
        QVERIFY(!model.CanUndo());
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.PictureAsShown(), stroked);

        // The shipped font is saved as a copy under a new name, never in place.
        questions_.Names = {QStringLiteral("Alpha mended")};
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        // Comparing the whole list also proves that no other recorded question was asked. The
        // proposed name differs from the shipped one.
        QCOMPARE(questions_.Asked, QStringList{"Save font: Alpha (edited)"});
        QVERIFY2(questions_.Told.isEmpty(), qPrintable(questions_.Told.join(u'\n')));
        QVERIFY(!model.Modified());
        QCOMPARE(FileBytes(fonts_->StripPath("Alpha")), shippedStrip);
        const Result<FontRecord> saved =
            FontLoader::ReadFontDescriptor(FontFolders::UserFolder(), "Alpha mended");
        QVERIFY2(saved.Ok(), qPrintable(saved.Ok() ? QString() : saved.Error().WithPath()));
        const Result<FontModel> reread = FontModel::Open(saved.Value());
        QVERIFY(reread.Ok());
        // The font read back from disk must equal the model in memory, so the save is checked by
        // its content and not only by the cleared Modified flag.
        QVERIFY(reread.Value() == model);
        // The window shows the saved font, read from its folder, as it showed the edit.
        QCOMPARE(window.State().CurrentFont.Name, QStringLiteral("Alpha mended"));
        QCOMPARE(window.State().CurrentFont.BitmapPath, saved.Value().BitmapPath);
        QCOMPARE(window.PictureAsShown(), stroked);
        // Alpha and Beta from the fixture, and the copy just saved.
        QCOMPARE(window.State().FontCount(), 3);
    }

    void anotherFontAndBackShowsTheEditAgain() {
        frmMain& window = harness_->Shown();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("AB"));
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        // A change of the font's shape: the catalogue's record no longer fits the strip.
        editor->findChild<QSpinBox*>("CellWidthBox")->setValue(6);
        editor->findChild<QPushButton*>("ResizeCells")->click();
        QCOMPARE(editor->Model().Width(), 6);
        const QImage edited = window.PictureAsShown();
        auto* fontBar = Find<QScrollBar>(window, "VScroll1");
        fontBar->setValue(2);
        QCOMPARE(window.State().CurrentFont.Name, QStringLiteral("Beta"));
        fontBar->setValue(1);
        // The catalogue's record says 3, so 6 can only come from the edit still open in the
        // editor. The cast is there because QCOMPARE wants both sides of one type.
        QCOMPARE(window.State().CurrentFont.GlyphWidth, qint16(6));
        QCOMPARE(window.PictureAsShown(), edited);
        // Closed without saving, the font is the catalogue's again.
        questions_.UnsavedAnswers = {EditorQuestions::Unsaved::Discard};
        // Closing asks because the resize is unsaved. Without the scripted Discard the answer
        // would be Cancel and the edit would stay.
        editor->close();
        QCOMPARE(window.State().CurrentFont.GlyphWidth, qint16(3));
    }

    // The advance line is dragged where it runs above the cell; one step.
    void theAdvanceIsDraggedAsAHandle() {
        frmMain& window = harness_->Shown();
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        PixelGrid* grid = editor->Grid();
        const FontModel& model = editor->Model();
        const QPoint cellTop = Centre(*grid, model, {0, 0});
        const int scale = grid->Scale();
        QVERIFY(cellTop.y() - scale > 0);  // room above the cell
        // Half a scale back from the middle of pixel 0 is the cell's left edge, and the model's
        // width further on is its right edge, where the line stands while the advance equals the
        // width. With a scale of 10, a width of 3 and a middle at 40, that is 40 - 5 + 30 = 65;
        // dragging it 20 to the right makes the advance 5.
        const int advanceX = cellTop.x() - scale / 2 + model.Width() * scale;
        const QPoint handle(advanceX, cellTop.y() - scale);
        QTest::mousePress(grid, Qt::LeftButton, {}, handle);
        QTest::mouseMove(grid, handle + QPoint(2 * scale, 0));
        QTest::mouseRelease(grid, Qt::LeftButton, {}, handle + QPoint(2 * scale, 0));
        QCOMPARE(model.MetricsOf(editor->CurrentGlyph()).Advance, model.Width() + 2);
        QCOMPARE(editor->findChild<QSpinBox*>("AdvanceBox")->value(), model.Width() + 2);
        // The drag must not draw: the glyph is compared with the same glyph read afresh from the
        // font's files.
        QVERIFY(model.Glyph(editor->CurrentGlyph()) ==
                FontModel::Open(window.State().Fonts[0]).Value().Glyph(editor->CurrentGlyph()));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        // The font had no metrics of its own before the drag, so one undo has to remove them
        // altogether and not just restore a number.
        QVERIFY(!model.Shape().HasMetrics);
    }

    void aUserFontIsSavedInPlace() {
        frmMain& window = harness_->Shown();
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        questions_.Names = {QStringLiteral("Mine")};
        // Uses up the only scripted name. If a later save asked again, it would be cancelled and
        // the Save() below could not pass.
        QVERIFY(editor->SaveAs());
        editor->Grid()->SetTool(PixelGrid::Tool::Pencil);
        editor->Grid()->setFocus();
        QTest::keyClick(editor->Grid(), Qt::Key_Right);
        QTest::keyClick(editor->Grid(), Qt::Key_Space);
        QVERIFY(editor->Model().Modified());
        QVERIFY(editor->Save());
        QCOMPARE(questions_.Asked.size(), 1);  // asked for the first save only
        const Result<FontRecord> saved =
            FontLoader::ReadFontDescriptor(FontFolders::UserFolder(), "Mine");
        QVERIFY(saved.Ok());
        // Reads the font from disk once more, to show that the second save really wrote the drawn
        // pixel.
        QVERIFY(FontModel::Open(saved.Value()).Value() == editor->Model());
    }

    // Another font of the name chosen is kept, and the window says so in its
    // own words: the command line's option means nothing here.
    void savingUnderATakenNameKeepsTheOtherFont() {
        frmMain& window = harness_->Shown();
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        questions_.Names = {QStringLiteral("Mine")};
        QVERIFY(editor->SaveAs());
        const QString folder = QDir(FontFolders::UserFolder()).filePath("Mine");
        const QByteArray before = FileBytes(folder + "/font.bmp");
        editor->ChooseGlyph(editor->Model().IndexOf(U'A'));
        editor->Grid()->setFocus();
        // Mirrors the glyph, so the model now differs from what the folder of Mine holds.
        QTest::keyClick(editor->Grid(), Qt::Key_H);
        // The first SaveAs takes "Other", which makes that the editor's font. The second is then
        // offered "Mine", by now a different font, and has to refuse.
        questions_.Names = {QStringLiteral("Other"), QStringLiteral("Mine")};
        QVERIFY(editor->SaveAs());
        QVERIFY(!editor->SaveAs());
        QCOMPARE(questions_.Told,
                 QStringList{QStringLiteral("Your fonts folder holds a font named Mine already "
                                            "(%1); it is kept as it is. Save under another name.")
                                 .arg(folder)});
        // The flipped glyph went into Other only.
        QCOMPARE(FileBytes(folder + "/font.bmp"), before);
        QVERIFY(FileBytes(QDir(FontFolders::UserFolder()).filePath("Other/font.bmp")) != before);
    }

    // One row for each answer. Cancel keeps the editor open with the edit in the picture; Discard
    // closes it and the old picture returns; Save closes it and the picture stays edited, since
    // the window now shows the saved font. The answers travel as int and are turned back into the
    // enum in the test.
    void closingWithChangesAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<bool>("pictureEdited");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancel") << int(EditorQuestions::Unsaved::Cancel) << true << true << false;
        QTest::newRow("discard") << int(EditorQuestions::Unsaved::Discard) << false << false
                                 << false;
        QTest::newRow("save") << int(EditorQuestions::Unsaved::Save) << false << true << true;
    }
    void closingWithChangesAsks() {
        QFETCH(int, answer);
        QFETCH(bool, stillOpen);
        QFETCH(bool, pictureEdited);
        QFETCH(bool, saved);
        frmMain& window = harness_->Shown();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("A"));
        const QImage untouched = window.PictureAsShown();
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        editor->ChooseGlyph(editor->Model().IndexOf(U'A'));
        PixelGrid* grid = editor->Grid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);  // no command: nothing
        QTest::keyClick(grid, Qt::Key_H);                          // flip the glyph
        QVERIFY(window.PictureAsShown() != untouched);
        questions_.UnsavedAnswers = {EditorQuestions::Unsaved(answer)};
        // Scripted in every row but needed only for Save, where a shipped font has to be given a
        // new name. In the other rows the check for the folder "Flipped" shows that the name was
        // not used.
        questions_.Names = {QStringLiteral("Flipped")};
        editor->close();
        // Only the first entry is compared, because the Save row goes on to ask for a name.
        QCOMPARE(questions_.Asked.first(), QStringLiteral("unsaved Alpha"));
        // The editor is read after close(), so closing must hide it without deleting it on the
        // spot.
        QCOMPARE(editor->isVisible(), stillOpen);
        QCOMPARE(window.PictureAsShown() != untouched, pictureEdited);
        QCOMPARE(QDir(FontFolders::UserFolder()).exists("Flipped"), saved);
    }

    void theCursorIsSpokenAndDrawsByKeys() {
        frmMain& window = harness_->Shown();
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        editor->ChooseGlyph(editor->Model().IndexOf(U'1'));
        PixelGrid* grid = editor->Grid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Up);  // stays on the top row
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Right);
        // From (0, 0), Up is held at the edge, then Down and Right lead to (1, 1).
        QCOMPARE(grid->Cursor(), QPoint(1, 1));
        // Erasing and then drawing on the same pixel makes both spoken states certain, whatever
        // the glyph held there.
        QTest::keyClick(grid, Qt::Key_E);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(grid->accessibleName(), QStringLiteral("Pixel 1, 1: background"));
        QTest::keyClick(grid, Qt::Key_P);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(grid->accessibleName(), QStringLiteral("Pixel 1, 1: ink"));
        // A line by keys: Space at each end.
        QTest::keyClick(grid, Qt::Key_L);
        // Left goes from (1, 1) to (0, 1), where Space starts the line. Two steps down and two to
        // the right end at (2, 3), so the diagonal passes through (1, 2).
        QTest::keyClick(grid, Qt::Key_Left);
        QTest::keyClick(grid, Qt::Key_Space);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Space);
        const GlyphCell& glyph = editor->Model().Glyph(editor->CurrentGlyph());
        for (QPoint p : {QPoint(0, 1), QPoint(1, 2), QPoint(2, 3)}) QVERIFY(glyph.Pixel(p) != 0);
        // Shift with an arrow moves the whole glyph.
        const GlyphCell before = glyph;
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        // The expected glyph is built from the copy made before the key press; glyph itself is a
        // reference into the model and may already show the move.
        GlyphCell shifted = before;
        shifted.Shift(0, 1);
        QCOMPARE(editor->Model().Glyph(editor->CurrentGlyph()), shifted);
    }

    void typingInTheChartJumpsToTheCharacter() {
        frmMain& window = harness_->Shown();
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        auto* chart = editor->findChild<QListWidget*>("GlyphChart");
        // In the grid the letter P picks the pencil, so the chart has to hold the focus for it to
        // mean the character.
        chart->setFocus();
        QTest::keyClicks(chart, "P");
        QCOMPARE(editor->CurrentGlyph(), editor->Model().IndexOf(U'P'));
        QCOMPARE(editor->Grid()->CurrentTool(), PixelGrid::Tool::Pencil);
    }

    void aColourFontPaintsInItsOwnColoursOrAChosenOne() {
        frmMain& window = harness_->Shown();
        FontEditor* editor = window.EditFont(QStringLiteral("Beta"));
        QVERIFY(Activated(editor));
        QCOMPARE(editor->Model().Kind(), kPicFont);
        auto* palette = editor->findChild<QComboBox*>("PaletteBox");
        QVERIFY(palette->isEnabled());
        QCOMPARE(palette->count(), 64);  // every glyph pixel of Beta has a colour of its own
        const QRgb second = palette->itemData(1).toUInt();
        palette->setCurrentIndex(1);
        // Qt sends activated only when a user picks an entry, not for setCurrentIndex(), so the
        // test sends it by hand.
        emit palette->activated(1);
        PixelGrid* grid = editor->Grid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(editor->Model().Glyph(editor->CurrentGlyph()).Pixel({0, 0}), second);
        // The chooser's colour joins the palette and draws.
        harness_->dialog.Script({true, QString(), RgbColour(10, 200, 30)});
        editor->findChild<QPushButton*>("InkColour")->click();
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(editor->Model().Glyph(editor->CurrentGlyph()).Pixel({1, 0}), qRgb(10, 200, 30));
        // The chosen colour 10, 200, 30 written in hexadecimal: 0a, c8, 1e.
        QCOMPARE(palette->currentText(), QStringLiteral("#0ac81e"));
    }

    // A sheet is cut by the rules of glyphoria-font import-sheet; saved, it
    // draws what the sheet shows.
    void aSheetIsImportedIntoTheEditor() {
        frmMain& window = harness_->Shown();
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.png");
        // Two cells of 2 x 2 on white, a column between them; the second blank.
        QVERIFY(fixture::SaveByQt(fixture::Picture({"rw.ww", "wr.ww"}), path));
        // Cells 2 wide with a gap of 1 start at x = 0 and x = 3, which fits the picture's 5
        // columns. White is the key and counts as background, so the first cell has ink at (0, 0)
        // and (1, 1) and the second has none.
        SheetReader::Layout layout;
        layout.CellWidth = 2;
        layout.CellHeight = 2;
        layout.SpacingX = 1;
        layout.Characters = {U'x', U'y'};
        layout.Key = RgbColour(255, 255, 255);
        // Stays in place for the second import below as well.
        questions_.Sheet = layout;
        harness_->dialog.Script({true, path});
        editor->findChild<QPushButton*>("ImportSheet")->click();
        QVERIFY2(questions_.Told.isEmpty(), qPrintable(questions_.Told.join(u'\n')));
        // The blank cell adds no character, so 'y' is missing although the layout names it.
        QCOMPARE(editor->Model().Characters(), QStringLiteral("x"));
        QCOMPARE(editor->Model().Glyph(0).Pixel({0, 0}), editor->Model().Glyph(0).Pixel({1, 1}));
        QVERIFY(editor->Model().Glyph(0).Pixel({0, 0}) != 0);
        QCOMPARE(editor->Model().Glyph(0).Pixel({1, 0}), QRgb(0));
        // The key left out, a picture that is none is told.
        harness_->dialog.Script({true, dir.filePath("none.png")});
        editor->findChild<QPushButton*>("ImportSheet")->click();
        // Told was empty after the good import, so this one message belongs to the file that does
        // not exist. The font imported before has to survive the failure.
        QCOMPARE(questions_.Told.size(), 1);
        QCOMPARE(editor->Model().Characters(), QStringLiteral("x"));
    }

    void missingCharactersAreAddedInOneClick() {
        frmMain& window = harness_->Shown();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("Ab\u0416 b"));
        FontEditor* editor = window.EditFont();
        QVERIFY(Activated(editor));
        auto* add = editor->findChild<QPushButton*>("AddMissing");
        QVERIFY(add->isVisibleTo(editor));
        // Taken before the click, so the check does not depend on how many characters the fixture
        // font has.
        const qsizetype size = editor->Model().Size();
        add->click();
        // Alpha compares as text: "b" finds "B"; the Cyrillic letter is new.
        QCOMPARE(editor->Model().Size(), size + 1);
        QVERIFY(editor->Model().IndexOf(U'\u0416') >= 0);
        // With nothing missing any more, the button goes away.
        QVERIFY(!add->isVisibleTo(editor));
    }

private:
    std::unique_ptr<QTemporaryDir> userData_;
    // The value from before init(), put back by cleanup() so that tests run later in the same
    // process find their environment unchanged.
    QByteArray oldDataHome_;
    std::unique_ptr<fixture::FixtureFonts> fonts_;
    std::unique_ptr<WindowHarness> harness_;
    // Held by value for the life of the test object, and so still there when cleanup() destroys
    // the window that asks it.
    ScriptedQuestions questions_;
};

GLYPHORIA_REGISTER_TEST(FontEditorTest);
#include "FontEditorTest.moc"
