// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The window without a mouse and through a screen reader: shortcuts, Alt
// letters, Enter, the focus shown, names and descriptions; Open undone; text
// files dropped on the window.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "FixtureFonts.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Drops the data on the widget as a window system delivers it.
bool Drop(QWidget* target, QMimeData* data) {
    // A drop is offered in two steps: the target first sees the drag enter, and gets the drop only
    // if it accepted that. A refusal at either step returns false. Both events are sent directly,
    // so their effects are complete on return. The events only borrow the data; the caller must
    // keep it alive and free it.
    const QPointF at = QPointF(target->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QMimeData* FileData(const QString& path) {
    // The data carries a file URL, the form in which file managers hand over files, and no text is
    // set. The caller owns the returned object.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

}  // namespace

// Each test builds its own window through a harness that answers dialogs from a script and records
// messages, so nothing blocks on a real dialog and a wrong message shows up as an entry. Command2
// opens the panel with the settings, and many tests click it first because a hidden control can
// neither take the focus nor answer its Alt letter. A function ending in _data supplies the rows
// for the test of the same name.
class KeyboardAndAccessTest : public QObject {
    Q_OBJECT

private slots:
    void shortcutsRunTheCommands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog");  // the dialog shown, or "end"
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << "open";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "save";
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << "end";
    }
    void shortcutsRunTheCommands() {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        // The key goes to the text box, so the shortcut has to work while the user is writing,
        // whatever the box does with keys itself.
        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key(key), Qt::ControlModifier);
        // Exit shows no dialog, so this row ends here; the checks below read the first dialog
        // shown and would find the list empty.
        if (dialog == "end") {
            QCOMPARE(harness.messages.Ends(), 1);
            QVERIFY(harness.dialog.shown.isEmpty());
            return;
        }
        // The size is checked first because a failed comparison leaves the test, which keeps at(0)
        // from reading an empty list.
        QCOMPARE(harness.dialog.shown.size(), 1);
        QCOMPARE(harness.dialog.shown.at(0).kind,
                 dialog == "open" ? ScriptedDialog::Kind::Open : ScriptedDialog::Kind::Save);
        QCOMPARE(harness.messages.Ends(), 0);
    }

    // A box being edited applies its text before Save draws the picture.
    void saveByShortcutAppliesTheBoxBeingEdited() {
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        Find<SettingBox>(window, "Text4")->setFocus(Qt::TabFocusReason);
        // The text is only put into the box: neither Enter nor a change of focus has confirmed it
        // when Ctrl+S arrives, so the shortcut itself must cause the 9 to be applied.
        Find<SettingBox>(window, "Text4")->setText(QStringLiteral("9"));
        // The answer is queued before the key is pressed, since the dialog is asked for while the
        // key is being handled.
        harness.dialog.Script({true, files.filePath("out.bmp")});
        QTest::keyClick(Find<SettingBox>(window, "Text4"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(int(window.State().Settings.LeftMargin), 9);
        QVERIFY(QFile::exists(files.filePath("out.bmp")));
    }

    void altLettersReachEveryButtonAndCheckBox_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("control");
        QTest::newRow("Alt+A About") << int(Qt::Key_A) << "Command5";
        QTest::newRow("Alt+O Open") << int(Qt::Key_O) << "Command4";
        QTest::newRow("Alt+S Save") << int(Qt::Key_S) << "Command3";
        // The test opens the panel before looking at the captions, so Command2 must carry the
        // letter L at that moment.
        QTest::newRow("Alt+L Less") << int(Qt::Key_L) << "Command2";
        QTest::newRow("Alt+X Exit") << int(Qt::Key_X) << "Command1";
        QTest::newRow("Alt+I Indents") << int(Qt::Key_I) << "Option1";
        QTest::newRow("Alt+N No Indents") << int(Qt::Key_N) << "Option2";
        QTest::newRow("Alt+T Transparent") << int(Qt::Key_T) << "TransparentBox";
    }
    void altLettersReachEveryButtonAndCheckBox() {
        QFETCH(int, key);
        QFETCH(QString, control);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")
            ->click();  // the panel open: its controls take Alt letters
        // Looked up by the common base class, because the rows name both push buttons and check
        // boxes.
        auto* button = window.findChild<QAbstractButton*>(control);
        QVERIFY(button != nullptr);
        QVERIFY2(button->text().contains(u'&'), qPrintable(button->text()));
        // The letter after the ampersand is the key.
        const QChar letter = button->text().at(button->text().indexOf(u'&') + 1).toUpper();
        // Qt numbers its letter keys in alphabetical order from Key_A. For Alt+S the difference is
        // 18, and the letter 18 places after A is S. The caption's letter was turned to a capital
        // above, so its case does not matter.
        QCOMPARE(letter, QChar(u'A' + (key - Qt::Key_A)));
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        // The About box opens once the click's animation is over; it is
        // closed as soon as it is there.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            // On ticks without a modal dialog the cast gives null and nothing happens, so the
            // timer can run for every row, not just the one for About.
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        // Started before the key is sent: a modal dialog runs an event loop of its own, and the
        // timer has to be ticking already to close it from there.
        closer.start(10);
        QTest::keyClick(&window, Qt::Key(key), Qt::AltModifier);
        // Qt animates a click made by an Alt letter and reports it a little later, so the count is
        // waited for and not read at once.
        QTRY_COMPARE(clicked.count(), 1);
    }

    void labelsLeadToTheirBoxes_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("box");
        QTest::newRow("Left field") << "Label3"
                                    << "Text4";
        QTest::newRow("Upper field") << "Label4"
                                     << "Text5";
        QTest::newRow("Zoom") << "Label2"
                              << "HScroll1";
    }
    void labelsLeadToTheirBoxes() {
        QFETCH(QString, label);
        QFETCH(QString, box);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        auto* caption = window.findChild<QLabel*>(label);
        // The buddy is the control to which Qt gives the focus when the label's Alt letter is
        // pressed.
        QCOMPARE(caption->buddy(), window.findChild<QWidget*>(box));
        const QString text = caption->text();
        const QChar letter = text.at(text.indexOf(u'&') + 1);
        // The letter is taken from the caption, so a caption may change its letter without a
        // change here, as long as the new one still leads to the box.
        QTest::keyClick(&window, letter.toLower().toLatin1(), Qt::AltModifier);
        QTRY_VERIFY(window.findChild<QWidget*>(box)->hasFocus());
    }

    void enterPressesAFocusedButton() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        // Focus is set as if by Tab, and from then on only the keyboard is used.
        Find<QPushButton>(window, "Command2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Find<QPushButton>(window, "Command2"), Qt::Key_Return);
        QTRY_VERIFY(window.IsExtended());
        // Return is the key of the main block and Enter that of the number pad. Both must work:
        // the first press opens the panel and the second closes it again.
        QTest::keyClick(Find<QPushButton>(window, "Command2"), Qt::Key_Enter);
        QTRY_VERIFY(!window.IsExtended());
    }

    void enterInASettingBoxAppliesIt_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lineGap");
        QTest::addColumn<int>("left");
        // Each row gives both settings, the one that changes and the one that must not. Here "4,2"
        // has to give a line gap of 4 while the left margin stays at 3; in the next row the margin
        // becomes 7 and the gap stays at 5.
        QTest::newRow("spacing") << "Text3"
                                 << "4,2" << 4 << 3;
        QTest::newRow("left field") << "Text4"
                                    << "7" << 5 << 7;
    }
    void enterInASettingBoxAppliesIt() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, lineGap);
        QFETCH(int, left);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        auto* setting = window.findChild<SettingBox*>(box);
        setting->setFocus(Qt::TabFocusReason);
        setting->setText(text);
        // The spy starts after the text is set, so it counts only what Enter causes, and that must
        // be a single render.
        QSignalSpy renders(&window, &frmMain::rendered);
        QTest::keyClick(setting, Qt::Key_Return);
        QCOMPARE(renders.count(), 1);
        // QCOMPARE wants both sides of one type, hence the conversion to int.
        QCOMPARE(int(window.State().Settings.LineGap), lineGap);
        QCOMPARE(int(window.State().Settings.LeftMargin), left);
        QVERIFY(setting->hasFocus());  // Enter applies; it does not move on
    }

    void theFocusShowsOnEveryControl_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("picture") << "Picture2";
        QTest::newRow("font selector") << "VScroll1";
        QTest::newRow("zoom bar") << "HScroll1";
        QTest::newRow("colour patch") << "Picture3";
    }
    void theFocusShowsOnEveryControl() {
        QFETCH(QString, control);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        QWidget* widget = window.findChild<QWidget*>(control);
        // The picture is taken before the focus is given, as the state to compare with.
        const QImage before = widget->grab().toImage();
        widget->setFocus(Qt::TabFocusReason);
        // Checked separately, so that a control which refuses the focus is not mistaken for one
        // that takes it without showing it.
        QVERIFY(widget->hasFocus());
        // Any visible difference will do; how a control marks its focus is left open.
        QVERIFY(widget->grab().toImage() != before);
    }

    void theViewZoomFollowsControlWheelAndControlPlusMinus() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        auto* box = Find<PictureBox>(window, "Picture2");
        QWidget* picture = box->viewport();  // where the wheel's events go
        const QPointF at = QPointF(picture->rect().center());
        // An angle of 120 is one notch of an ordinary wheel, and a positive one turns it away from
        // the user. The position is given twice, first within the widget and then on the screen.
        QWheelEvent forward(at, picture->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picture, &forward);
        QCOMPARE(box->View().Asked(), 2);
        // These keys go to the text box, so the view's zoom must follow them although the picture
        // does not have the focus. The asked zoom goes from 2 to 3 and back to 2.
        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(box->View().Asked(), 3);
        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(box->View().Asked(), 2);
        // The picture's own zoom is the zoom bar's alone.
        QCOMPARE(int(window.State().Settings.Zoom), 1);
        QCOMPARE(Find<QScrollBar>(window, "HScroll1")->value(), 1);
        QCOMPARE(Find<QLabel>(window, "ZoomValueLabel")->text(), QStringLiteral("1x"));
    }

    void openCanBeUndone() {
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        // In Qt, setPlainText clears the undo history, so the step undone below can only be the
        // one made by opening the file.
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("TYPED BY HAND"));
        // Read back from the window, so that undo is compared with the text as the window itself
        // reports it.
        const QString typed = window.DocumentText();
        harness.dialog.Script({true, WriteFile(files, "doc.txt", "FROM\r\nA FILE\r\n")});
        Find<QPushButton>(window, "Command4")->click();
        QCOMPARE(window.DocumentText(), QStringLiteral("FROM\r\nA FILE\r\n"));
        // Created after the file is opened, so that render is not counted as one of the undo.
        QSignalSpy renders(&window, &frmMain::rendered);
        Find<QPlainTextEdit>(window, "Text1")->setFocus();
        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.DocumentText(), typed);
        // Undo may reach the window as more than one change, so the number of renders is left
        // open; the final picture is what has to match.
        QVERIFY(renders.count() >= 1);
        const FontRecord& first = window.State().Fonts.at(0);
        QCOMPARE(ui::ToQImage(window.Surfaces().Output.Image()),
                 WindowHarness::Expected(typed, first, WindowHarness::StartSettings(first)));
    }

    void aDroppedTextFileOpensAsOpenDoes_data() {
        QTest::addColumn<bool>("onTheDocument");
        QTest::newRow("on the document") << true;
        QTest::newRow("on the picture") << false;
    }
    void aDroppedTextFileOpensAsOpenDoes() {
        QFETCH(bool, onTheDocument);
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        // The last line is written without a line end. Opening adds one, so the document is
        // expected to end with CR LF after CD.
        const QString path = WriteFile(files, "dropped.txt", "AB\r\nCD");
        QSignalSpy renders(&window, &frmMain::rendered);
        // Qt delivers drags over a text box to its viewport, the inner widget that shows the text,
        // so the drop is aimed there.
        QWidget* target = onTheDocument ? Find<QPlainTextEdit>(window, "Text1")->viewport()
                                        : Find<PictureBox>(window, "Picture2");
        // The data is held here until the test ends, because the events sent by Drop only point to
        // it.
        std::unique_ptr<QMimeData> data(FileData(path));
        QVERIFY(Drop(target, data.get()));
        QCOMPARE(window.DocumentText(), QStringLiteral("AB\r\nCD\r\n"));  // not its URL
        // A drop must replace the text in one go: a render for each line or each step would make
        // the count larger.
        QCOMPARE(renders.count(), 1);
        QVERIFY(harness.messages.events.isEmpty());
    }

    void picturesFoldersAndSeveralFilesAreRefused_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("said");
        // The second column is a fragment of the expected message, so the rest of its wording may
        // change freely.
        QTest::newRow("picture") << "picture"
                                 << "is a picture";
        QTest::newRow("folder") << "folder"
                                << "is a folder";
        QTest::newRow("two files") << "two"
                                   << "one text file";
        QTest::newRow("missing file") << "missing"
                                      << "could not be opened";
    }
    void picturesFoldersAndSeveralFilesAreRefused() {
        QFETCH(QString, what);
        QFETCH(QString, said);
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        const QString before = window.DocumentText();
        auto data = std::make_unique<QMimeData>();
        if (what == "picture") {
            // The strip of a fixture font serves as the picture, so no extra image has to be made.
            data->setUrls({QUrl::fromLocalFile(harness.Fonts().StripPath("Alpha"))});
        } else if (what == "folder") {
            data->setUrls({QUrl::fromLocalFile(files.path())});
        } else if (what == "two") {
            // Both files are plain text files that really exist, so their number is the only
            // reason left to refuse them.
            data->setUrls({QUrl::fromLocalFile(WriteFile(files, "a.txt", "A")),
                           QUrl::fromLocalFile(WriteFile(files, "b.txt", "B"))});
        } else {
            // This path is never written, so the file is missing when the window tries to open it.
            data->setUrls({QUrl::fromLocalFile(files.filePath("nowhere.txt"))});
        }
        QSignalSpy renders(&window, &frmMain::rendered);
        // The result of Drop is not looked at: the window may refuse at the drag or at the drop,
        // provided the text stays, nothing is rendered and exactly one message is given.
        Drop(Find<QPlainTextEdit>(window, "Text1")->viewport(), data.get());
        QCOMPARE(window.DocumentText(), before);
        QCOMPARE(renders.count(), 0);
        QCOMPARE(harness.messages.messages.size(), 1);
        QVERIFY2(harness.messages.messages.at(0).text.contains(said),
                 qPrintable(harness.messages.messages.at(0).text));
    }

    // Dragging text within the document stays the text box's own.
    void draggedTextIsNoFile() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        QMimeData data;
        data.setText(QStringLiteral("HI"));
        // Only the drag enter is sent, and to the window itself. The data holds text and no URL,
        // so the window must leave it alone and say nothing.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(harness.messages.events.isEmpty());
    }

    void controlsHaveNamesThatFollowTheirState() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        // The selector counts fonts from 1, and the harness starts with two of them.
        QCOMPARE(Find<QScrollBar>(window, "VScroll1")->accessibleName(),
                 QStringLiteral("Font 1 of 2: Alpha"));
        Find<QScrollBar>(window, "VScroll1")->setValue(2);
        QCOMPARE(Find<QScrollBar>(window, "VScroll1")->accessibleName(),
                 QStringLiteral("Font 2 of 2: Beta"));
        QCOMPARE(Find<QScrollBar>(window, "VScroll1")->toolTip(),
                 Find<QScrollBar>(window, "VScroll1")->accessibleName());
        QCOMPARE(Find<ColourSwatch>(window, "Picture3")->accessibleName(),
                 QStringLiteral("Foreground colour: white"));
        QCOMPARE(Find<ColourSwatch>(window, "Picture4")->accessibleName(),
                 QStringLiteral("Background colour: black"));
        // The scripted answer is an accepted dialog with an empty path and a colour. Pure blue is
        // a colour with a name, so the swatch is expected to say the word.
        harness.dialog.Script({true, {}, RgbColour(0, 0, 255)});
        QTest::mouseClick(Find<ColourSwatch>(window, "Picture4"), Qt::LeftButton);
        QCOMPARE(Find<ColourSwatch>(window, "Picture4")->accessibleName(),
                 QStringLiteral("Background colour: blue"));
        // A colour without a name of its own is given in hexadecimal: 18, 52 and 86 are 12, 34 and
        // 56, which makes #123456.
        harness.dialog.Script({true, {}, RgbColour(18, 52, 86)});
        QTest::mouseClick(Find<ColourSwatch>(window, "Picture3"), Qt::LeftButton);
        QCOMPARE(Find<ColourSwatch>(window, "Picture3")->accessibleName(),
                 QStringLiteral("Foreground colour: #123456"));
        Find<QScrollBar>(window, "HScroll1")->setValue(3);
        QCOMPARE(Find<QScrollBar>(window, "HScroll1")->accessibleName(), QStringLiteral("Zoom 3x"));
        QCOMPARE(Find<QLabel>(window, "ZoomValueLabel")->text(), QStringLiteral("3x"));
        QVERIFY(Find<QLabel>(window, "ZoomValueLabel")->isVisible());

        // Every control that takes the focus has a name, a description and a
        // tool tip that says them.
        for (QWidget* control : window.findChildren<QWidget*>()) {
            // Controls that are hidden or cannot take the focus are passed over. The panel was
            // opened at the start so that its controls are visible and get checked too.
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisible()) continue;
            // The search goes through all levels, so it also finds inner widgets such as a
            // viewport. Only direct children of the window count as controls.
            if (control->parentWidget() != &window) continue;  // parts of a control
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            // The tool tip has to contain the name but may say more. On failure the object's name
            // tells which control it was.
            QVERIFY2(control->toolTip().contains(control->accessibleName()),
                     qPrintable(control->objectName() + ": " + control->toolTip()));
        }
    }
};

GLYPHORIA_REGISTER_TEST(KeyboardAndAccessTest);
#include "KeyboardAndAccessTest.moc"
