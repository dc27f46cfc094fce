// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Fonts by sight and the glyph map beside the font bar: the list and the bar
// select the same font, the filter narrows the list, the map inserts its
// characters at the caret, and the previews are drawn for the rows shown.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "FixtureFonts.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "fonts/SharedState.h"
#include "mainwindow/FontChooser.h"
#include "render/PictureJob.h"
#include "ui/QtPicture.h"
#include "ui/TwipScale.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// The window with the chooser shown, as Ctrl+Shift+F shows it.
frmMain& WithChooser(WindowHarness& harness) {
    frmMain& window = harness.Shown();
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    return window;
}

FontChooser* Chooser(frmMain& window) { return Find<FontChooser>(window, "FontChooser"); }

QStringList ShownNames(const FontChooser* chooser) {
    QStringList names;
    const QAbstractItemModel* model = chooser->List()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

int CurrentRowOf(const QListView* list) {
    return list->currentIndex().isValid() ? list->currentIndex().row() : -1;
}

// A catalogue of `count` fixture fonts named "Font 01" ... in its own folder.
std::unique_ptr<fixture::FixtureFonts> ManyFonts(int count) {
    auto fonts = std::make_unique<fixture::FixtureFonts>();
    for (int k = 1; k <= count; ++k) {
        fonts->AddFont(QStringLiteral("Font %1").arg(k, 2, 10, QLatin1Char('0')),
                       "sz:3,5\r\nchrs:" + fixture::FixtureFonts::kCharset.toLatin1() +
                           "\r\ntype:FNT\r\ncolor:255,0,255\r\n",
                       3, 5, RgbColour(255, 0, 255));
    }
    return fonts;
}

}  // namespace

class FontChooserTest : public QObject {
    Q_OBJECT

private slots:
    // Hidden at start: the window opens as it always has; shown, it widens
    // the window by its own width and no more, and hidden again gives it back.
    void theChooserComesAndGoesBesideTheBar() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        const QSize start = window.size();
        QVERIFY(!Chooser(window)->isVisible());
        QCOMPARE(start.width(), ui::TwipScale::Pixels(frmMain::kClientWidth));
        const QRect bar = Find(window, "VScroll1")->geometry();

        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(Chooser(window)->isVisible());
        QVERIFY(window.ShowsFontChooser());
        QCOMPARE(window.size(), start + QSize(ui::TwipScale::Pixels(frmMain::kChooserWidth), 0));
        QCOMPARE(Find(window, "VScroll1")->geometry(), bar);
        QVERIFY(Chooser(window)->geometry().left() > bar.right());
        QVERIFY(window.rect().contains(Chooser(window)->geometry()));
        QVERIFY(Chooser(window)->Filter()->hasFocus());

        auto* toggle = window.findChild<QAction*>("ShowFontChooser");
        QVERIFY(toggle && toggle->isChecked());
        QVERIFY(Find<QWidget>(window, "Picture2")->actions().contains(toggle));
        toggle->trigger();
        QVERIFY(!Chooser(window)->isVisible());
        QCOMPARE(window.size(), start);
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->isVisible());
    }

    // Choosing in the list is choosing with the bar, and the other way round.
    void theListAndTheBarStayInStep() {
        WindowHarness harness;
        harness.Fonts().AddGamma();
        frmMain& window = WithChooser(harness);
        FontChooser* chooser = Chooser(window);
        auto* bar = Find<QScrollBar>(window, "VScroll1");
        QCOMPARE(ShownNames(chooser), (QStringList{"Alpha", "Beta", "Gamma"}));
        QCOMPARE(CurrentRowOf(chooser->List()), 0);

        QSignalSpy renders(&window, &frmMain::rendered);
        chooser->List()->setFocus();
        QTest::keyClick(chooser->List(), Qt::Key_Down);
        QTest::keyClick(chooser->List(), Qt::Key_Down);
        QCOMPARE(bar->value(), 3);
        QCOMPARE(window.State().CurrentFont, window.State().Fonts.at(2));
        QCOMPARE(renders.count(), 2);
        QVERIFY(Find<QLabel>(window, "Label1")->text().endsWith("Gamma"));
        QCOMPARE(chooser->Map()->Model().Font(), window.State().Fonts.at(2));

        bar->setValue(2);
        QCOMPARE(CurrentRowOf(chooser->List()), 1);
        QCOMPARE(chooser->Map()->Model().Font(), window.State().Fonts.at(1));
        QCOMPARE(renders.count(), 3);  // the bar's Change only, no second render from the list
    }

    void theFilterNarrowsTheList_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("currentRow");  // of the shown rows; -1: the current font is hidden
        QTest::newRow("nothing typed") << "" << QStringList{"Alpha", "Beta", "Gamma"} << 0;
        QTest::newRow("letter case ignored") << "ALP" << QStringList{"Alpha"} << 0;
        QTest::newRow("within the name") << "mm" << QStringList{"Gamma"} << -1;
        QTest::newRow("several") << "a" << QStringList{"Alpha", "Beta", "Gamma"} << 0;
        QTest::newRow("e and t") << "et" << QStringList{"Beta"} << -1;
        QTest::newRow("none") << "zeta" << QStringList{} << -1;
    }
    void theFilterNarrowsTheList() {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QFETCH(int, currentRow);
        WindowHarness harness;
        harness.Fonts().AddGamma();
        frmMain& window = WithChooser(harness);
        FontChooser* chooser = Chooser(window);
        QSignalSpy renders(&window, &frmMain::rendered);

        QTest::keyClicks(chooser->Filter(), filter);

        QCOMPARE(ShownNames(chooser), shown);
        QCOMPARE(CurrentRowOf(chooser->List()), currentRow);
        // Filtering chooses nothing: the font stays, nothing is drawn again.
        QCOMPARE(window.State().CurrentFont, window.State().Fonts.at(0));
        QCOMPARE(renders.count(), 0);
    }

    // Down (or Enter) in the filter goes to the list: the current font when
    // it is shown, else the first shown, which becomes the font.
    void downInTheFilterPicksTheFirstShown_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("font");
        QTest::newRow("the current font is shown") << "a" << int(Qt::Key_Down) << 1;
        QTest::newRow("hidden: the first shown") << "et" << int(Qt::Key_Down) << 2;
        QTest::newRow("by Enter") << "gam" << int(Qt::Key_Return) << 3;
        QTest::newRow("none shown") << "zeta" << int(Qt::Key_Return) << 1;
    }
    void downInTheFilterPicksTheFirstShown() {
        QFETCH(QString, filter);
        QFETCH(int, key);
        QFETCH(int, font);
        WindowHarness harness;
        harness.Fonts().AddGamma();
        frmMain& window = WithChooser(harness);
        FontChooser* chooser = Chooser(window);
        QTest::keyClicks(chooser->Filter(), filter);
        QTest::keyClick(chooser->Filter(), Qt::Key(key));
        QCOMPARE(Find<QScrollBar>(window, "VScroll1")->value(), font);
        QCOMPARE(window.State().CurrentFont, window.State().Fonts.at(font - 1));
        QCOMPARE(chooser->List()->hasFocus(), !ShownNames(chooser).isEmpty());
    }

    // Each row's picture is its name and the sample drawn in that font by the
    // picture pipeline, in the start colours.
    void eachFontIsDrawnInItself() {
        WindowHarness harness;
        frmMain& window = WithChooser(harness);
        const FontListModel& model = Chooser(window)->Fonts();
        for (int row = 0; row < model.rowCount(); ++row) {
            const FontRecord& font = window.State().Fonts.at(row);
            RenderSettings settings = SharedState::StartSettings(font, false);
            settings.LineGap = 1;
            const PictureJob job(font.Name + "\r\n" + FontListModel::kSample.toString(), font,
                                 settings, PictureFrame::Fitted());
            const QImage whole = ui::ToQImage(job.Picture().Value());
            const QImage preview = model.Preview(row);
            QCOMPARE(preview.size(),
                     QSize(whole.width(), std::min(whole.height(), FontListModel::kPreviewHeight)));
            QCOMPARE(preview, whole.copy(preview.rect()));
            QCOMPARE(model.index(row).data(Qt::AccessibleTextRole).toString(), font.Name);
        }
        // The fixture fonts draw differently: a preview is no picture of the window's font.
        QVERIFY(model.Preview(0) != model.Preview(1));
    }

    // 64 fonts: opening the chooser draws the rows it shows, not the catalogue;
    // scrolling draws more, and a row drawn once is not drawn again.
    void previewsAreDrawnForTheRowsShown() {
        const std::unique_ptr<fixture::FixtureFonts> fonts = ManyFonts(62);
        WindowHarness harness(fonts->Path());
        frmMain& window = WithChooser(harness);
        FontChooser* chooser = Chooser(window);
        QCOMPARE(chooser->Fonts().rowCount(), 64);
        QApplication::processEvents();
        chooser->List()->viewport()->repaint();
        const int rowHeight =
            chooser->List()->visualRect(chooser->List()->model()->index(0, 0)).height();
        QVERIFY(rowHeight > 0);
        const int rowsShown = chooser->List()->viewport()->height() / rowHeight + 1;
        const int drawnAtOpen = chooser->Fonts().PreviewsDrawn();
        QVERIFY2(
            drawnAtOpen > 0 && drawnAtOpen <= rowsShown + 1,
            qPrintable(QStringLiteral("%1 drawn, %2 rows shown").arg(drawnAtOpen).arg(rowsShown)));
        QVERIFY(drawnAtOpen < 64);

        chooser->List()->scrollToBottom();
        chooser->List()->viewport()->repaint();
        const int drawnAfterScroll = chooser->Fonts().PreviewsDrawn();
        QVERIFY(drawnAfterScroll > drawnAtOpen);
        chooser->List()->scrollToTop();
        chooser->List()->viewport()->repaint();
        QCOMPARE(chooser->Fonts().PreviewsDrawn(), drawnAfterScroll);
    }

    // The map holds each character of the font once, in strip order, named
    // for a screen reader by the character and its code, and described by
    // its code and its cell in the strip.
    void theMapHoldsTheFontsCharacters_data() {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QString>("comparison");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("cells");  // of five, 1-based
        // Sets of more than four characters: four or fewer may be a shorthand code.
        const QString one = "1, U+0031", two = "2, U+0032";
        QTest::newRow("each once")
            << QByteArray("ABA12") << "BIN" << QStringList{"A, U+0041", "B, U+0042", one, two}
            << QList<int>{1, 2, 4, 5};
        QTest::newRow("case ignored: a small letter is the capital's")
            << QByteArray("AaB12") << "TEXT" << QStringList{"A, U+0041", "B, U+0042", one, two}
            << QList<int>{1, 3, 4, 5};
        QTest::newRow("case kept") << QByteArray("Aa123") << "BIN"
                                   << QStringList{"A, U+0041", "a, U+0061", one, two, "3, U+0033"}
                                   << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("a blank by its code")
            << QByteArray("A B12") << "BIN"
            << QStringList{"A, U+0041", "U+0020", "B, U+0042", one, two}
            << QList<int>{1, 2, 3, 4, 5};
    }

    void theMapHoldsTheFontsCharacters() {
        QFETCH(QByteArray, charset);
        QFETCH(QString, comparison);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, cells);
        fixture::FontsFolder fonts;
        fonts.AddFont("Delta",
                      "sz:3,5\r\nchrs:" + charset +
                          "\r\ntype:PIC\r\ncolor:0,255,0\r\ncomp:" + comparison.toLatin1() + "\r\n",
                      fixture::DistinctStrip(int(charset.size()), 3, 5, fixture::kKey));
        WindowHarness harness(fonts.Path());
        frmMain& window = WithChooser(harness);
        const GlyphMapModel& map = Chooser(window)->Map()->Model();
        QStringList named, described, expected;
        for (int row = 0; row < map.rowCount(); ++row) {
            named << map.index(row).data(Qt::AccessibleTextRole).toString();
            described << map.index(row).data(Qt::AccessibleDescriptionRole).toString();
        }
        QCOMPARE(named, names);
        for (qsizetype row = 0; row < names.size(); ++row) {
            const QString code = names[row].mid(names[row].indexOf("U+"));
            expected << QStringLiteral("%1, cell %2 of 5 in the font").arg(code).arg(cells[row]);
        }
        QCOMPARE(described, expected);
        // Each cell is the character drawn alone by the pipeline.
        for (int row = 0; row < map.rowCount(); ++row) {
            const QImage cell = map.index(row).data(Qt::DecorationRole).value<QImage>();
            QCOMPARE(cell.size(), map.CellSize());
            RenderSettings settings = SharedState::StartSettings(map.Font(), true);
            settings.LeftMargin = settings.UpperMargin = GlyphMapModel::kMargin;
            settings.Zoom = static_cast<qint16>(cell.width() / (3 + 2 * GlyphMapModel::kMargin));
            const PictureJob job(map.Text(row), map.Font(), settings,
                                 PictureFrame::Window(cell.width(), cell.height()));
            QCOMPARE(cell, ui::ToQImage(job.Picture().Value()));
        }
    }

    // A click on a character, or Enter on the current one, types it at the
    // caret: one render, one step to undo.
    void aCharacterGoesInAtTheCaret_data() {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("click") << true;
        QTest::newRow("Enter") << false;
    }
    void aCharacterGoesInAtTheCaret() {
        QFETCH(bool, byClick);
        WindowHarness harness;
        frmMain& window = WithChooser(harness);
        auto* document = Find<QPlainTextEdit>(window, "Text1");
        document->setPlainText("XY");
        QTextCursor caret = document->textCursor();
        caret.setPosition(1);
        document->setTextCursor(caret);
        GlyphMap* map = Chooser(window)->Map();
        const QModelIndex b = map->model()->index(1, 0);  // "B" of A..Z0..9
        QSignalSpy renders(&window, &frmMain::rendered);

        if (byClick) {
            map->scrollTo(b);
            QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, map->visualRect(b).center());
        } else {
            map->setFocus();
            QTest::keyClick(map, Qt::Key_Right);
            QTest::keyClick(map, Qt::Key_Return);
        }

        QCOMPARE(document->toPlainText(), QStringLiteral("XBY"));
        QCOMPARE(renders.count(), 1);
        QCOMPARE(ui::ToQImage(window.Surfaces().Output.Image()),
                 WindowHarness::Expected(window.DocumentText(), window.State().CurrentFont,
                                         window.State().Settings));
        QVERIFY(map->hasFocus());  // the map keeps the keyboard for the next one
        document->undo();
        QCOMPARE(document->toPlainText(), QStringLiteral("XY"));
    }

    // Tab reaches the chooser's controls after the font bar, in the order they read.
    void tabWalksIntoTheChooser() {
        WindowHarness harness;
        frmMain& window = WithChooser(harness);
        QVERIFY2(Find(window, "GlyphMap")->accessibleDescription().startsWith("A, U+0041; "),
                 qPrintable(Find(window, "GlyphMap")->accessibleDescription()));
        Find(window, "VScroll1")->setFocus();
        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"FontFilter", "FontList", "GlyphMap", "Command5"}));
        for (const char* name : {"FontFilter", "FontList", "GlyphMap"}) {
            QVERIFY2(!Find(window, name)->accessibleName().isEmpty(), name);
        }
        QTest::keyClick(&window, Qt::Key_Y, Qt::AltModifier);
        QTRY_VERIFY(Find(window, "GlyphMap")->hasFocus());
        // The map tells a screen reader which character Enter would insert.
        QVERIFY2(Find(window, "GlyphMap")->accessibleDescription().startsWith("A, U+0041; "),
                 qPrintable(Find(window, "GlyphMap")->accessibleDescription()));
        QTest::keyClick(Find(window, "GlyphMap"), Qt::Key_Right);
        QVERIFY(Find(window, "GlyphMap")->accessibleDescription().startsWith("B, U+0042; "));
        // End reaches the last character, Home the first.
        QTest::keyClick(Find(window, "GlyphMap"), Qt::Key_End);
        QVERIFY(Find(window, "GlyphMap")->accessibleDescription().startsWith("9, U+0039; "));
        QTest::keyClick(Find(window, "GlyphMap"), Qt::Key_Home);
        QVERIFY(Find(window, "GlyphMap")->accessibleDescription().startsWith("A, U+0041; "));
        QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(Find(window, "FontFilter")->hasFocus());
    }

    // The About box reads the catalogue again: the list and the map follow
    // the first font, as the bar does.
    void aboutBringsTheListBackToTheFirstFont() {
        WindowHarness harness;
        frmMain& window = WithChooser(harness);
        FontChooser* chooser = Chooser(window);
        Find<QScrollBar>(window, "VScroll1")->setValue(2);
        harness.Fonts().AddGamma();
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        Find<QPushButton>(window, "Command5")->click();
        QCOMPARE(ShownNames(chooser), (QStringList{"Alpha", "Beta", "Gamma"}));
        QCOMPARE(chooser->Map()->Model().Font(), window.State().CurrentFont);
        QCOMPARE(window.State().CurrentFont, window.State().Fonts.at(0));
        QVERIFY(chooser->isVisible());
    }
};

GLYPHORIA_REGISTER_TEST(FontChooserTest);
#include "FontChooserTest.moc"
