// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "RecordingLauncher.h"
#include "RecordingMessages.h"
#include "TestHive.h"
#include "TestRegistry.h"
#include "about/frmAbout.h"
#include "ui/AppIcon.h"

using namespace glyphoria;
using namespace glyphoria::about;

namespace {

// Builds the About box over a test hive, a recording launcher and recorded messages, then checks
// its texts, geometry, painting, focus and answers to keys and clicks. Each test makes its own
// AboutFixture, so no launch or message carries over to the next. Tests that depend on focus,
// painting or placement first call ShowActive, since those settle only once the window is up.
// Input goes through QTest, and its effect is read from the box's visibility and the recorders'
// lists.
const QString kToolPath = QStringLiteral("/opt/sysinfo/tool");

// A box with its collaborators; the hive names a tool unless told otherwise.
class AboutFixture {
public:
    // The hive is filled before the box is built, so the value is there however early the box
    // reads it. Without a tool the hive stays empty and both lookups find nothing.
    explicit AboutFixture(bool withTool = true, QWidget* parent = nullptr) {
        if (withTool) {
            hive.Set("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", Registry::kRegSz,
                     kToolPath.toUtf8() + '\0');
        }
        box = std::make_unique<frmAbout>(hive.Hive, launcher, messages, parent);
    }

    // Gives null unless a child has both this object name and this type. Callers use the result at
    // once, so the names in the box and in these tests must change together.
    template <typename T>
    T* Child(const char* name) const {
        return box->findChild<T*>(QString::fromLatin1(name));
    }

    // Shows the box the way the user gets it: active, with the focus inside.
    bool ShowActive() const {
        // Asking for activation is not enough, as the window system may grant it later; the wait
        // returns false when it runs out of time.
        box->show();
        box->activateWindow();
        return QTest::qWaitForWindowActive(box.get());
    }

    // Members are destroyed in reverse order, so the box, declared last, goes before the hive,
    // launcher and messages it was given. Keep it last.
    TestHive hive;
    RecordingLauncher launcher;
    fixture::RecordingMessages messages;
    std::unique_ptr<frmAbout> box;
};

// A failing QCOMPARE returns only from this helper, not from the calling test. The failure is
// still recorded, but the caller's next lines run.
void CompareTexts(const AboutFixture& about) {
    QCOMPARE(about.box->windowTitle(), QStringLiteral("About Glyphoria"));
    QCOMPARE(about.Child<QLabel>("lblTitle")->text(), QStringLiteral("Glyphoria"));
    QCOMPARE(about.Child<QLabel>("lblVersion")->text(), QStringLiteral("Version 2.1.40"));
}

}  // namespace

class frmAboutTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheTexts() {
        const AboutFixture about;
        CompareTexts(about);
        QVERIFY(!about.Child<QLabel>("lblDescription")->text().isEmpty());
        QVERIFY(!about.Child<QLabel>("Label1")->text().isEmpty());
        QCOMPARE(about.Child<QPushButton>("cmdOK")->text(), QStringLiteral("OK"));
        // The ampersand makes S the access key, which the Alt+S row of answersKeys presses.
        QCOMPARE(about.Child<QPushButton>("cmdSysInfo")->text(), QStringLiteral("&System Info..."));
    }

    void placesTheControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("picIcon") << "picIcon" << QRect(16, 16, 32, 32);
        // The title ends at 8 + 40 = 48, below the version's top of 44, so an overlap of four
        // pixels is part of the expected layout.
        QTest::newRow("lblTitle") << "lblTitle" << QRect(70, 8, 259, 40);
        QTest::newRow("lblVersion") << "lblVersion" << QRect(70, 44, 259, 23);
        QTest::newRow("lblDescription") << "lblDescription" << QRect(70, 67, 259, 54);
        QTest::newRow("Label1") << "Label1" << QRect(72, 128, 257, 25);
        QTest::newRow("cmdOK") << "cmdOK" << QRect(283, 176, 84, 23);
        QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(8, 176, 83, 23);
    }
    void placesTheControls() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        const AboutFixture about;
        // A child counts as visible only when its window is shown, so the check at the end needs
        // this.
        QVERIFY(about.ShowActive());
        QWidget* control = about.box->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QVERIFY(control->isVisible());
    }

    // Every text is seen whole in its label with the host's dialog font.
    void fitsTheTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("lblTitle") << "lblTitle";
        QTest::newRow("lblVersion") << "lblVersion";
        QTest::newRow("lblDescription") << "lblDescription";
        QTest::newRow("Label1") << "Label1";
    }
    void fitsTheTexts() {
        QFETCH(QString, name);
        const AboutFixture about;
        const auto* label = about.box->findChild<QLabel*>(name);
        QVERIFY(label);
        const QFontMetrics metrics(label->font());
        // Measures the text in the label's own width with height to spare (10000), so that a text
        // needing too many lines shows up as too tall. Without word wrap the text stays on its
        // lines and shows up as too wide instead: lblVersion, for example, has 259 x 23 to fit
        // into.
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, label->width(), 10000),
            int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
        QVERIFY2(
            needed.width() <= label->width() && needed.height() <= label->height(),
            qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
    }

    void hasAFixedFrame() {
        const AboutFixture about;
        QVERIFY(about.ShowActive());
        QCOMPARE(about.box->size(), QSize(382, 204));
        // Equal minimum and maximum sizes are what keep the user from resizing the box.
        QCOMPARE(about.box->minimumSize(), QSize(382, 204));
        QCOMPARE(about.box->maximumSize(), QSize(382, 204));
        QVERIFY(about.box->isModal());
        const Qt::WindowFlags flags = about.box->windowFlags();
        // The mask drops the hint bits and leaves the window type alone, so that it can be
        // compared for equality.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        // Closing must only hide the box: the fixture's unique_ptr owns it, and tests still read
        // it after it has closed.
        QVERIFY(!about.box->testAttribute(Qt::WA_DeleteOnClose));
    }

    void showsTheProgramIcon() {
        const AboutFixture about;
        const QImage shown = about.Child<QLabel>("picIcon")->pixmap().toImage();
        // QImage comparison fails on differing formats even when the pixels look the same, so the
        // icon takes on the format the label's pixmap gave.
        const QImage icon = ui::AppIcon::Image().convertToFormat(shown.format());
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(shown, icon);
    }

    // The etched rule: grey over white, above the buttons, across the box.
    void drawsTheEtchedRule_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("grey at the left") << QPoint(0, 164) << QRgb(0x808080);
        // The box is 382 wide, so x = 381 is its last column and the rule has to reach the edge.
        QTest::newRow("grey at the right") << QPoint(381, 164) << QRgb(0x808080);
        QTest::newRow("white below the grey at the left") << QPoint(0, 165) << QRgb(0xFFFFFF);
        QTest::newRow("white below the grey in the middle") << QPoint(190, 166) << QRgb(0xFFFFFF);
        QTest::newRow("white at the right, a pixel lower") << QPoint(381, 166) << QRgb(0xFFFFFF);
    }
    void drawsTheEtchedRule() {
        QFETCH(QPoint, point);
        QFETCH(QRgb, colour);
        const AboutFixture about;
        QVERIFY(about.ShowActive());
        const QImage picture = about.box->grab().toImage();
        // pixel() returns alpha in the top byte, while the rows hold only red, green and blue; the
        // mask makes them comparable.
        QCOMPARE(picture.pixel(point) & 0xFFFFFF, colour);
    }
    void leavesTheRestOfTheRowsAlone() {
        const AboutFixture about;
        QVERIFY(about.ShowActive());
        const QImage picture = about.box->grab().toImage();
        // The background depends on the host's palette, so it is sampled from the picture instead
        // of being written down here.
        const QRgb background = picture.pixel(200, 150) & 0xFFFFFF;
        // If the background had one of the rule's colours, the comparisons below could not tell
        // the rule from an untouched row.
        QVERIFY(background != 0x808080 && background != 0xFFFFFF);
        // Row 163 lies directly above the grey line at 164.
        QCOMPARE(picture.pixel(10, 163) & 0xFFFFFF, background);
        QCOMPARE(picture.pixel(10, 168) & 0xFFFFFF, background);
    }

    void isCentredOnTheScreen() {
        const AboutFixture about;
        QVERIFY(about.ShowActive());
        const QPoint centre = about.box->screen()->availableGeometry().center();
        const QPoint offset = about.box->frameGeometry().center() - centre;
        // Halving odd sizes rounds, so the offsets in x and y may add up to two pixels: 1,1 passes
        // and 2,1 fails.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
    }

    void isCentredOnItsParent() {
        QWidget window;
        window.setGeometry(40, 60, 900, 700);
        window.show();
        // The frame is known only once the window is on screen, and the comparison uses the frames
        // of both windows.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Declared after its parent, so the box is destroyed first and leaves the parent's child
        // list; the other way round both the parent and the unique_ptr would delete it.
        const AboutFixture about(true, &window);
        QVERIFY(about.ShowActive());
        const QPoint offset = about.box->frameGeometry().center() - window.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
    }

    void givesOkTheFocus() {
        const AboutFixture about;
        auto* ok = about.Child<QPushButton>("cmdOK");
        auto* sysInfo = about.Child<QPushButton>("cmdSysInfo");
        QVERIFY(ok->isDefault());
        QVERIFY(!sysInfo->isDefault());
        // An autoDefault button takes over Enter while it has the focus. The "Enter on System
        // Info" row of answersKeys relies on this; otherwise Enter would press OK.
        QVERIFY(sysInfo->autoDefault());
        QVERIFY(about.ShowActive());
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(about.box->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), sysInfo);
        // The second Tab returns to OK, so these two buttons are the whole tab chain.
        QTest::keyClick(about.box->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
    }

    // Keys on the focused button: OK closes, System Info runs the launcher.
    void answersKeys_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("launches");
        const int none = Qt::NoModifier;
        QTest::newRow("Enter on OK") << "cmdOK" << int(Qt::Key_Return) << none << true << 0;
        QTest::newRow("keypad Enter on OK") << "cmdOK" << int(Qt::Key_Enter) << none << true << 0;
        QTest::newRow("Esc on OK") << "cmdOK" << int(Qt::Key_Escape) << none << true << 0;
        QTest::newRow("space on OK") << "cmdOK" << int(Qt::Key_Space) << none << true << 0;
        QTest::newRow("Enter on System Info")
            << "cmdSysInfo" << int(Qt::Key_Return) << none << false << 1;
        // Esc closes the box whichever button has the focus, and must not press the focused one.
        QTest::newRow("Esc on System Info")
            << "cmdSysInfo" << int(Qt::Key_Escape) << none << true << 0;
        QTest::newRow("Alt+S from OK")
            << "cmdOK" << int(Qt::Key_S) << int(Qt::AltModifier) << false << 1;
    }
    void answersKeys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        QFETCH(int, launches);
        const AboutFixture about;
        QVERIFY(about.ShowActive());
        about.box->findChild<QWidget*>(focus)->setFocus();
        // Makes sure the focus really moved; otherwise the key would go to the other button and a
        // row could pass for the wrong reason.
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused->objectName(), focus);

        // Through the window, as the platform delivers keys, so that access
        // keys are looked up too.
        QTest::keyClick(about.box->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // An access key clicks its button with a short animation, so wait for it.
        QTRY_COMPARE(about.launcher.Programs.size(), launches);
        // Rows that expect no launch pass the wait above at once, so for them this is the check
        // that the key did its work.
        QCOMPARE(about.box->isVisible(), !closes);
        QVERIFY(about.messages.messages.isEmpty());
        CompareTexts(about);
    }

    void pressingSystemInfoAgainRunsAgain() {
        const AboutFixture about;
        QVERIFY(about.ShowActive());
        auto* sysInfo = about.Child<QPushButton>("cmdSysInfo");
        QTest::mouseClick(sysInfo, Qt::LeftButton);
        QTest::mouseClick(sysInfo, Qt::LeftButton);
        // mouseClick delivers press and release before it returns, so both launches are already
        // recorded. The second entry shows that the button stays usable after a launch.
        QCOMPARE(about.launcher.Programs, (QStringList{kToolPath, kToolPath}));
        QVERIFY(about.box->isVisible());
    }

    void failedLaunchKeepsTheBoxOpen_data() {
        QTest::addColumn<bool>("withTool");
        QTest::addColumn<bool>("launcherStarts");
        // Here nothing reaches the launcher, so its answer does not matter; in the other row the
        // launcher is asked and refuses. Both must end in the same single message.
        QTest::newRow("no tool anywhere") << false << true;
        QTest::newRow("the tool does not start") << true << false;
    }
    void failedLaunchKeepsTheBoxOpen() {
        QFETCH(bool, withTool);
        QFETCH(bool, launcherStarts);
        AboutFixture about(withTool);
        // Set after the box is built, yet it still counts, because the box works with the
        // fixture's own launcher and not with a copy.
        about.launcher.Starts = launcherStarts;
        QVERIFY(about.ShowActive());
        QTest::mouseClick(about.Child<QPushButton>("cmdSysInfo"), Qt::LeftButton);
        QCOMPARE(about.messages.messages.size(), 1);
        QCOMPARE(about.messages.messages[0].text,
                 QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(about.messages.messages[0].style, ui::Messages::kOkOnly);
        QVERIFY(about.box->isVisible());
        CompareTexts(about);
    }

    void clickOnOkCloses() {
        const AboutFixture about;
        QVERIFY(about.ShowActive());
        QTest::mouseClick(about.Child<QPushButton>("cmdOK"), Qt::LeftButton);
        QVERIFY(!about.box->isVisible());
        QVERIFY(about.launcher.Programs.isEmpty());
    }

    void closeBoxCloses() {
        const AboutFixture about;
        QVERIFY(about.ShowActive());
        // close() returns true when the box accepts the close event; the object itself lives on in
        // the fixture.
        QVERIFY(about.box->close());
        QVERIFY(!about.box->isVisible());
    }

    // The way the main window uses it: a fresh box each time, shown modally
    // until Esc; both times it shows the same texts.
    void opensTwiceTheSame() {
        for (int opening = 0; opening < 2; ++opening) {
            const AboutFixture about;
            bool sawTexts = false;
            // exec() does not return until the box closes, so the checks are queued first and run
            // inside its event loop. With the box as context, the callback is dropped should the
            // box go away before it runs.
            QTimer::singleShot(0, about.box.get(), [&about, &sawTexts] {
                // The result is carried out in a flag: a failing QCOMPARE in here would return
                // before Esc is sent, and exec() would never end.
                sawTexts =
                    about.box->isVisible() &&
                    about.box->windowTitle() == QLatin1String("About Glyphoria") &&
                    about.Child<QLabel>("lblTitle")->text() == QLatin1String("Glyphoria") &&
                    about.Child<QLabel>("lblVersion")->text() == QLatin1String("Version 2.1.40");
                QTest::keyClick(about.box.get(), Qt::Key_Escape);
            });
            about.box->exec();
            QVERIFY2(sawTexts, qPrintable(QStringLiteral("opening %1").arg(opening + 1)));
            QVERIFY(!about.box->isVisible());
        }
    }
};

GLYPHORIA_REGISTER_TEST(frmAboutTest);
#include "frmAboutTest.moc"
