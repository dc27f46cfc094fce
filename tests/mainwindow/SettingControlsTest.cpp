// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "FixtureFonts.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Expected images are drawn from this string itself, not from text read back out of Text1.
const QString kDocument = QStringLiteral("AB 12\r\nC3\r\n");

// A shown, active window with its panel open and a short document.
struct Setup {
    // Must stay declared before window: members are initialised in declaration order, and the
    // reference is taken from the harness.
    WindowHarness harness;
    frmMain& window = harness.Window();

    // Call this first and stop the test if it returns false, since the focus tests need an active
    // window. Signal spies are created after it, so renders caused by the setup are not counted.
    bool Ready() {
        if (!harness.ShowAndActivate()) return false;
        Find<QPushButton>(window, "Command2")->click();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(kDocument);
        return true;
    }
    // k counts from 1 while the list counts from 0: Font(1) is Alpha and Font(2) is Beta. Zero is
    // out of range.
    const FontRecord& Font(int k) const { return window.State().Fonts.at(k - 1); }
    // Draws what the output picture should hold. The picture's own background is passed separately
    // from settings.BackColor, so a test that changes the background colour has to give both.
    QImage Expected(const RenderSettings& settings, int font = 1, Colour pictureBack = 0) const {
        return WindowHarness::Expected(kDocument, Font(font), settings, pictureBack);
    }
};

}  // namespace

// Drives the setting controls of the main window as a user would, then compares three things: the
// stored settings, the number of rendered signals and the output image. Each test builds its own
// Setup, and a data-driven test does so once per row, so no setting carries over from one row to
// the next.
class SettingControlsTest : public QObject {
    Q_OBJECT

private slots:
    // The four numbers are the settings expected after the box is left. Rows with invalid set to
    // true expect the start values 5, 1, 3, 3 again, because refused text changes no setting.
    void leavingABoxAppliesItsText_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lineGap");
        QTest::addColumn<int>("charGap");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("upper");
        QTest::addColumn<bool>("invalid");

        // Alpha is 3 wide and 5 high; the start values are 5, 1, 3, 3.
        QTest::newRow("h,1") << "Text3"
                             << "h,1" << 5 << 1 << 3 << 3 << false;
        // Each letter stands for a size of the current font: h gives Alpha's height 5 as the line
        // gap, w its width 3 as the character gap.
        QTest::newRow("h,w") << "Text3"
                             << "h,w" << 5 << 3 << 3 << 3 << false;
        QTest::newRow("blanks around items") << "Text3"
                                             << " 2 , 3 " << 2 << 3 << 3 << 3 << false;
        QTest::newRow("zeros") << "Text3"
                               << "0,0" << 0 << 0 << 3 << 3 << false;
        QTest::newRow("negative line gap") << "Text3"
                                           << "-1,0" << -1 << 0 << 3 << 3 << false;
        // Ties go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Plain rounding up
        // would give 3 for the first.
        QTest::newRow("halves to even") << "Text3"
                                        << "2.5,3.5" << 2 << 4 << 3 << 3 << false;
        QTest::newRow("capital H") << "Text3"
                                   << "H,1" << 5 << 1 << 3 << 3 << true;
        // The letters are bound to their places, h to the first item and w to the second; swapped,
        // the text is refused.
        QTest::newRow("w first, h second") << "Text3"
                                           << "w,h" << 5 << 1 << 3 << 3 << true;
        QTest::newRow("no comma") << "Text3"
                                  << "21" << 5 << 1 << 3 << 3 << true;
        QTest::newRow("empty spacing") << "Text3"
                                       << "" << 5 << 1 << 3 << 3 << true;
        // 40000 does not fit a qint16, whose largest value is 32767. The valid 1 before it is
        // dropped too: the line gap stays 5, so the pair is applied whole or not at all.
        QTest::newRow("character gap too big") << "Text3"
                                               << "1,40000" << 5 << 1 << 3 << 3 << true;
        QTest::newRow("left 2.5") << "Text4"
                                  << "2.5" << 5 << 1 << 2 << 3 << false;
        QTest::newRow("left 3.5") << "Text4"
                                  << "3.5" << 5 << 1 << 4 << 3 << false;
        QTest::newRow("left negative") << "Text4"
                                       << " -7 " << 5 << 1 << -7 << 3 << false;
        QTest::newRow("left letters") << "Text4"
                                      << "abc" << 5 << 1 << 3 << 3 << true;
        QTest::newRow("left empty") << "Text4"
                                    << "" << 5 << 1 << 3 << 3 << true;
        // One above the largest qint16, 32767.
        QTest::newRow("left too big") << "Text4"
                                      << "32768" << 5 << 1 << 3 << 3 << true;
        QTest::newRow("upper 10") << "Text5"
                                  << "10" << 5 << 1 << 3 << 10 << false;
        // The smallest qint16 is still accepted, so the lower limit belongs to the range.
        QTest::newRow("upper smallest") << "Text5"
                                        << "-32768" << 5 << 1 << 3 << -32768 << false;
        QTest::newRow("upper letters") << "Text5"
                                       << "x" << 5 << 1 << 3 << 3 << true;
    }

    void leavingABoxAppliesItsText() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, lineGap);
        QFETCH(int, charGap);
        QFETCH(int, left);
        QFETCH(int, upper);
        QFETCH(bool, invalid);
        Setup setup;
        QVERIFY(setup.Ready());
        auto* settingBox = setup.window.findChild<SettingBox*>(box);
        // Created after Ready, so it counts only what leaving the box causes.
        QSignalSpy renders(&setup.window, &frmMain::rendered);

        setup.harness.EnterInBox(settingBox, text);

        // Holds for refused text as well: leaving the box renders once whether or not a setting
        // changed.
        QCOMPARE(renders.count(), 1);
        // Starting from the full start settings and replacing four fields makes the comparison
        // below also catch a change to any other setting.
        RenderSettings expected = WindowHarness::StartSettings(setup.Font(1));
        expected.LineGap = static_cast<qint16>(lineGap);
        expected.CharGap = static_cast<qint16>(charGap);
        expected.LeftMargin = static_cast<qint16>(left);
        expected.UpperMargin = static_cast<qint16>(upper);
        QCOMPARE(setup.window.State().Settings, expected);
        QCOMPARE(ui::ToQImage(setup.window.Surfaces().Output.Image()), setup.Expected(expected));
        QCOMPARE(settingBox->IsMarkedInvalid(), invalid);
        // The reason while marked; else what the box is for.
        QCOMPARE(settingBox->toolTip().startsWith(settingBox->accessibleName() + ": "), !invalid);
        QVERIFY(!settingBox->toolTip().isEmpty());
        QCOMPARE(settingBox->text(), text);  // the box keeps what the user wrote
        // Bad input is reported by the mark and the tooltip alone; no message may appear.
        QVERIFY(setup.harness.messages.events.isEmpty());
    }

    void aValidValueRemovesTheMark() {
        Setup setup;
        QVERIFY(setup.Ready());
        auto* text4 = Find<SettingBox>(setup.window, "Text4");
        // The same valid text is entered before and after the bad one, so the two pictures of the
        // box can be compared pixel by pixel.
        setup.harness.EnterInBox(text4, "10");
        const QImage unmarked = text4->grab().toImage();
        // The second character is the letter O, not a zero, so the text is no number.
        setup.harness.EnterInBox(text4, "1O");
        QVERIFY(text4->IsMarkedInvalid());
        // The mark shows: a frame in the mark colour.
        const QImage marked = text4->grab().toImage();
        // Samples one pixel in from the left edge at mid-height, where the frame runs and the text
        // does not reach.
        QCOMPARE(QColor(marked.pixel(1, marked.height() / 2)),
                 QColor::fromRgb(SettingBox::kMarkColour));
        setup.harness.EnterInBox(text4, "10");
        QVERIFY(!text4->IsMarkedInvalid());
        QCOMPARE(text4->grab().toImage(), unmarked);
        QCOMPARE(setup.window.State().Settings.LeftMargin, 10);
    }

    // Losing focus because another window became active must not count as leaving the box: the 8
    // stays pending, nothing renders and the margin keeps its 3.
    void switchingProgramsDoesNotApplyABox() {
        Setup setup;
        QVERIFY(setup.Ready());
        auto* text4 = Find<SettingBox>(setup.window, "Text4");
        text4->setFocus(Qt::MouseFocusReason);
        text4->setText("8");
        QSignalSpy renders(&setup.window, &frmMain::rendered);
        // The event is sent straight to the box, so the test needs no second window. sendEvent
        // delivers it at once and does not take ownership, which allows an object on the stack.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(text4, &away);
        QCOMPARE(renders.count(), 0);
        QCOMPARE(setup.window.State().Settings.LeftMargin, 3);
    }

    // Two of the targets open a dialog, whose opening gives a moment to look at the settings; the
    // scroll bar opens none and is checked by its zoom value.
    void aBoxIsAppliedBeforeTheClickThatLeftIt_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("colour swatch") << "Picture3";
        QTest::newRow("zoom scroll bar") << "HScroll1";
        QTest::newRow("Save button") << "Command3";
    }

    void aBoxIsAppliedBeforeTheClickThatLeftIt() {
        QFETCH(QString, target);
        Setup setup;
        QVERIFY(setup.Ready());
        auto* text4 = Find<SettingBox>(setup.window, "Text4");
        text4->setFocus(Qt::MouseFocusReason);
        text4->setText("9");
        // Stays -1 if no dialog opens, which makes the comparison with 9 fail.
        int leftWhenClicked = -1;
        // Runs inside the click, as the dialog opens, so it shows whether the margin was applied
        // before the click's own action and not merely by the end. No answer is scripted, so the
        // dialog then counts as cancelled.
        setup.harness.dialog.onShow = [&] {
            leftWhenClicked = setup.window.State().Settings.LeftMargin;
        };
        const int zoomBefore = setup.window.State().Settings.Zoom;
        QWidget* clicked = setup.window.findChild<QWidget*>(target);
        // Three pixels from the right edge falls on the scroll bar's arrow; for the other targets
        // it is just a point inside the widget.
        QTest::mouseClick(clicked, Qt::LeftButton, {},
                          QPoint(clicked->width() - 3, clicked->height() / 2));
        QCOMPARE(setup.window.State().Settings.LeftMargin, 9);
        if (target == "HScroll1") {
            QCOMPARE(setup.window.State().Settings.Zoom, zoomBefore + 1);  // the right arrow
        } else {
            QCOMPARE(leftWhenClicked, 9);
        }
    }

    void theIndentOptionsSwitchTheGaps() {
        Setup setup;
        QVERIFY(setup.Ready());
        QSignalSpy renders(&setup.window, &frmMain::rendered);
        Find<QRadioButton>(setup.window, "Option2")->click();
        // Two radio buttons change state in this click, but only one render may follow.
        QCOMPARE(renders.count(), 1);
        QVERIFY(setup.window.State().Settings.NoIndents);
        QVERIFY(!Find<QRadioButton>(setup.window, "Option1")->isChecked());
        const RenderSettings noIndents = WindowHarness::StartSettings(setup.Font(1), true);
        QCOMPARE(ui::ToQImage(setup.window.Surfaces().Output.Image()), setup.Expected(noIndents));
        // Guards the image check above: if both settings drew the same picture, that check could
        // not tell them apart.
        QVERIFY(setup.Expected(noIndents) !=
                setup.Expected(WindowHarness::StartSettings(setup.Font(1))));

        Find<QRadioButton>(setup.window, "Option1")->click();
        QCOMPARE(renders.count(), 2);
        QVERIFY(!setup.window.State().Settings.NoIndents);
    }

    void zoomStepsRenderEachTimeAndADragOnce() {
        Setup setup;
        QVERIFY(setup.Ready());
        auto* zoom = Find<QScrollBar>(setup.window, "HScroll1");
        QSignalSpy renders(&setup.window, &frmMain::rendered);
        // Nine steps take the zoom from 1 to its upper end, 10, with a render for each.
        for (int i = 0; i < 9; ++i) zoom->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(renders.count(), 9);
        QCOMPARE(setup.window.State().Settings.Zoom, 10);
        // The value does not change here, so no render is expected.
        zoom->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // already at the end
        QCOMPARE(renders.count(), 9);

        // Imitates a drag: while the slider is down its position moves from 9 to 2, and releasing
        // it applies the last position, bringing the count from 9 to 10.
        zoom->setSliderDown(true);
        for (int position = 9; position >= 2; --position) zoom->setSliderPosition(position);
        QCOMPARE(renders.count(), 9);  // nothing while the thumb moves
        zoom->setSliderDown(false);
        QCOMPARE(renders.count(), 10);
        RenderSettings expected = WindowHarness::StartSettings(setup.Font(1));
        expected.Zoom = 2;
        QCOMPARE(setup.window.State().Settings, expected);
        QCOMPARE(ui::ToQImage(setup.window.Surfaces().Output.Image()), setup.Expected(expected));
    }

    void theFontSelectorKeepsNumbersAndLettersFollowTheFont_data() {
        QTest::addColumn<QString>("spacing");  // left in the box before the font is chosen
        QTest::addColumn<int>("betaLineGap");
        QTest::addColumn<int>("betaCharGap");
        QTest::addColumn<int>("alphaLineGap");  // after stepping back to Alpha
        QTest::addColumn<int>("alphaCharGap");
        // Alpha is 3 wide and 5 high, Beta 4 wide and 9 high.
        QTest::newRow("start text") << "h,1" << 9 << 1 << 5 << 1;
        // Letters are worked out anew for each font: "h,w" gives 9 and 4 with Beta, then 5 and 3
        // back on Alpha.
        QTest::newRow("both letters") << "h,w" << 9 << 4 << 5 << 3;
        QTest::newRow("letters with blanks") << " h , w " << 9 << 4 << 5 << 3;
        QTest::newRow("width only") << "2,w" << 2 << 4 << 2 << 3;
        QTest::newRow("numbers stay") << "7,2" << 7 << 2 << 7 << 2;
        // The refused text leaves 5 and 1 in force as plain numbers. The line gap does not grow to
        // Beta's 9, although the 5 first came from Alpha's height.
        QTest::newRow("capital H is no letter, the box stays marked") << "H,1" << 5 << 1 << 5 << 1;
    }
    void theFontSelectorKeepsNumbersAndLettersFollowTheFont() {
        QFETCH(QString, spacing);
        QFETCH(int, betaLineGap);
        QFETCH(int, betaCharGap);
        QFETCH(int, alphaLineGap);
        QFETCH(int, alphaCharGap);
        Setup setup;
        QVERIFY(setup.Ready());
        auto* box = Find<SettingBox>(setup.window, "Text3");
        // Done before the spy exists, because leaving the box renders by itself.
        setup.harness.EnterInBox(box, spacing);
        const bool invalid = box->IsMarkedInvalid();
        auto* selector = Find<QScrollBar>(setup.window, "VScroll1");
        QSignalSpy renders(&setup.window, &frmMain::rendered);

        selector->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(renders.count(), 1);
        QCOMPARE(Find<QLabel>(setup.window, "Label1")->text(), QStringLiteral("Font name: Beta"));
        QCOMPARE(setup.window.State().CurrentFont, setup.Font(2));
        // Built from Alpha's start settings even though Beta is now chosen: only the two gaps may
        // follow the font, and the other settings must stay as they were.
        RenderSettings expected = WindowHarness::StartSettings(setup.Font(1));
        expected.LineGap = static_cast<qint16>(betaLineGap);
        expected.CharGap = static_cast<qint16>(betaCharGap);
        QCOMPARE(setup.window.State().Settings, expected);
        QCOMPARE(ui::ToQImage(setup.window.Surfaces().Output.Image()), setup.Expected(expected, 2));
        QCOMPARE(box->text(), spacing);  // the box keeps what the user wrote
        QCOMPARE(box->IsMarkedInvalid(), invalid);

        selector->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(setup.window.State().CurrentFont, setup.Font(1));
        expected.LineGap = static_cast<qint16>(alphaLineGap);
        expected.CharGap = static_cast<qint16>(alphaCharGap);
        QCOMPARE(setup.window.State().Settings, expected);
        QCOMPARE(ui::ToQImage(setup.window.Surfaces().Output.Image()), setup.Expected(expected, 1));
        QCOMPARE(Find<QLabel>(setup.window, "Label1")->text(), QStringLiteral("Font name: Alpha"));
    }

    // The chosen column is what the scripted dialog returns; the last three are the colours
    // expected afterwards. Cancelled rows offer red to show that it is ignored.
    void coloursComeFromTheChooser_data() {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("foreColor");
        QTest::addColumn<int>("backColor");
        QTest::addColumn<int>("pictureBack");
        const int blue = RgbColour(0, 0, 255).Value();
        const int red = RgbColour(255, 0, 0).Value();
        // The background starts blue in every row.
        QTest::newRow("black foreground") << "Picture3" << true << 0 << 0 << blue << blue;
        QTest::newRow("red foreground") << "Picture3" << true << red << red << blue << blue;
        QTest::newRow("foreground cancelled")
            << "Picture3" << false << red << 0xFFFFFF << blue << blue;
        QTest::newRow("black background") << "Picture4" << true << 0 << 0xFFFFFF << 0 << 0;
        QTest::newRow("background cancelled")
            << "Picture4" << false << red << 0xFFFFFF << blue << blue;
    }

    void coloursComeFromTheChooser() {
        QFETCH(QString, swatch);
        QFETCH(bool, accept);
        QFETCH(int, chosen);
        QFETCH(int, foreColor);
        QFETCH(int, backColor);
        QFETCH(int, pictureBack);
        Setup setup;
        QVERIFY(setup.Ready());
        // Answers are used in the order they were scripted, one per dialog, and must be queued
        // before the click, since a dialog without one is cancelled. This first answer makes the
        // background blue.
        setup.harness.dialog.Script({true, {}, RgbColour(0, 0, 255)});
        QTest::mouseClick(Find(setup.window, "Picture4"), Qt::LeftButton);

        QSignalSpy renders(&setup.window, &frmMain::rendered);
        setup.harness.dialog.Script({accept, {}, chosen});
        auto* clicked = setup.window.findChild<ColourSwatch*>(swatch);
        QTest::mouseClick(clicked, Qt::LeftButton);

        // A cancelled chooser renders once too.
        QCOMPARE(renders.count(), 1);
        // The last entry belongs to the second click; the first click left an entry of its own.
        const ScriptedDialog::Shown& shown = setup.harness.dialog.shown.last();
        QCOMPARE(shown.kind, ScriptedDialog::Kind::Color);
        // The colour is recorded before the answer is applied, so this is what the chooser opened
        // with: the current colour of the clicked swatch, white or blue.
        QCOMPARE(shown.color, swatch == "Picture3" ? 0xFFFFFF : RgbColour(0, 0, 255));
        RenderSettings expected = WindowHarness::StartSettings(setup.Font(1));
        expected.ForeColor = foreColor;
        expected.BackColor = backColor;
        QCOMPARE(setup.window.State().Settings, expected);
        QCOMPARE(Find<ColourSwatch>(setup.window, "Picture3")->BackColor(), foreColor);
        QCOMPARE(Find<ColourSwatch>(setup.window, "Picture4")->BackColor(), backColor);
        // The output picture's own background follows the background setting, not just the drawn
        // text.
        QCOMPARE(setup.window.Surfaces().Output.BackColor(), pictureBack);
        QCOMPARE(ui::ToQImage(setup.window.Surfaces().Output.Image()),
                 setup.Expected(expected, 1, pictureBack));
    }

    void aSwatchOpensFromTheKeyboard() {
        Setup setup;
        QVERIFY(setup.Ready());
        auto* swatch = Find<ColourSwatch>(setup.window, "Picture3");
        swatch->setFocus(Qt::TabFocusReason);
        // Three different parts, so a mix-up of red, green and blue would show in the result.
        setup.harness.dialog.Script({true, {}, RgbColour(1, 2, 3)});
        QTest::keyClick(swatch, Qt::Key_Space);
        QCOMPARE(setup.window.State().Settings.ForeColor, RgbColour(1, 2, 3));
    }
};

GLYPHORIA_REGISTER_TEST(SettingControlsTest);
#include "SettingControlsTest.moc"
