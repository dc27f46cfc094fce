// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Small things a user meets at once: which way the zoom bar turns, what the
// colour patches and the chooser show, which font a control keeps, names
// shown as written, where the About box opens.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "FixtureFonts.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "ui/ReadableColour.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

QWheelEvent Wheel(QWidget* target, int steps) {
    const QPointF at = QPointF(target->rect().center());
    return QWheelEvent(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
}

}  // namespace

class WindowDetailsTest : public QObject {
    Q_OBJECT

private slots:
    void theZoomBarGrowsToTheRightUpAndForward_data() {
        QTest::addColumn<int>("key");  // 0: the wheel
        QTest::addColumn<int>("wheelSteps");
        QTest::addColumn<int>("zoom");  // from 5
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 6;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 6;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 4;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 4;
        QTest::newRow("wheel forward") << 0 << 1 << 6;
        QTest::newRow("wheel back") << 0 << -1 << 4;
    }
    void theZoomBarGrowsToTheRightUpAndForward() {
        QFETCH(int, key);
        QFETCH(int, wheelSteps);
        QFETCH(int, zoom);
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        auto* bar = Find<QScrollBar>(window, "HScroll1");
        bar->setValue(5);
        bar->setFocus(Qt::TabFocusReason);
        QSignalSpy renders(&window, &frmMain::rendered);
        if (key != 0) {
            QTest::keyClick(bar, Qt::Key(key));
        } else {
            QWheelEvent wheel = Wheel(bar, wheelSteps);
            QApplication::sendEvent(bar, &wheel);
        }
        QCOMPARE(bar->value(), zoom);
        QCOMPARE(int(window.State().Settings.Zoom), zoom);
        QCOMPARE(renders.count(), 1);
    }

    void theColourChooserSaysWhichColourItChooses_data() {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("title");
        QTest::newRow("foreground") << "Picture3"
                                    << "Foreground colour";
        QTest::newRow("background") << "Picture4"
                                    << "Background colour";
    }
    void theColourChooserSaysWhichColourItChooses() {
        QFETCH(QString, patch);
        QFETCH(QString, title);
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        // A Save first leaves its own title in the shared dialog.
        harness.dialog.Script({true, files.filePath("out.bmp")});
        Find<QPushButton>(window, "Command3")->click();
        harness.dialog.Script({false, {}, 0});
        QTest::mouseClick(Find(window, qPrintable(patch)), Qt::LeftButton);
        QCOMPARE(harness.dialog.shown.size(), 2);
        QCOMPARE(harness.dialog.shown.at(1).kind, ScriptedDialog::Kind::Color);
        QCOMPARE(harness.dialog.shown.at(1).title, title);
    }

    // The focus is shown around the patch; inside it the colour stays exact.
    void aFocusedPatchKeepsItsColour_data() {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("white foreground") << "Picture3" << QRgb(0xFFFFFFFF);
        QTest::newRow("black background") << "Picture4" << QRgb(0xFF000000);
    }
    void aFocusedPatchKeepsItsColour() {
        QFETCH(QString, patch);
        QFETCH(QRgb, colour);
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        auto* swatch = Find<ColourSwatch>(window, qPrintable(patch));
        const QImage unfocused = swatch->grab().toImage();
        swatch->setFocus(Qt::TabFocusReason);
        QVERIFY(swatch->hasFocus());
        const QImage focused = swatch->grab().toImage();
        QVERIFY(focused != unfocused);  // the focus shows
        const QRect inside = swatch->rect().adjusted(3, 3, -3, -3);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                QCOMPARE(focused.pixel(x, y), colour);
        // The frame reads against the patch: some of it contrasts strongly.
        bool contrasting = false;
        for (int x = 0; x < focused.width(); ++x) {
            contrasting |= ui::ContrastRatio(QColor(focused.pixel(x, 0)), QColor(colour)) >= 3.0;
        }
        QVERIFY(contrasting);
    }

    // A red mark on a box or on the font line goes again without leaving the
    // control in another font.
    void controlsKeepTheirFontAfterAMark() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        auto* box = Find<SettingBox>(window, "Text4");
        auto* label = Find<QLabel>(window, "Label1");
        const QFont boxFont = box->font();
        const QFont labelFont = label->font();
        const QFontInfo boxShown(box->font());

        harness.EnterInBox(box, "oops");
        QVERIFY(box->IsMarkedInvalid());
        harness.EnterInBox(box, "2");
        QVERIFY(!box->IsMarkedInvalid());
        QCOMPARE(box->font(), boxFont);
        QCOMPARE(QFontInfo(box->font()).pixelSize(), boxShown.pixelSize());

        const QString strip = harness.Fonts().StripPath("Alpha");
        QVERIFY(QFile::rename(strip, strip + ".away"));
        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key_X);
        QVERIFY(label->text().contains("cannot draw"));
        QVERIFY(QFile::rename(strip + ".away", strip));
        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key_Y);
        QCOMPARE(label->text(), QStringLiteral("Font name: Alpha"));
        QCOMPARE(label->font(), labelFont);
    }

    void fontNamesShowAsWritten() {
        WindowHarness harness;  // on fixture fonts of its own
        const QString name = QStringLiteral("<u>Under");
        harness.Fonts().AddFont(
            name,
            "sz:4,9\r\nchrs:" + fixture::FixtureFonts::kCharset.toLatin1() + "\r\ntype:PIC\r\n", 4,
            9, 0);
        frmMain& window = harness.Shown();
        QVERIFY2(harness.messages.events.isEmpty(),
                 qPrintable(harness.messages.messages.value(0).text));
        // Sorted first: "<" comes before the letters.
        QCOMPARE(window.State().CurrentFont.Name, name);
        auto* label = Find<QLabel>(window, "Label1");
        QCOMPARE(label->text(), "Font name: " + name);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(Find<QLabel>(window, "FontNotesLabel")->textFormat(), Qt::PlainText);
    }

    void theMissingCharacterNoteNamesWhatItCannotShow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("summary");
        QTest::newRow("comma") << "a,b"
                               << "3 characters not in this font: a, comma, b";
        QTest::newRow("a tab is laid out, not missing") << "\tq"
                                                        << "1 character not in this font: q";
        QTest::newRow("one control character")
            << QStringLiteral("\x01") << "1 character not in this font: U+0001";
    }
    void theMissingCharacterNoteNamesWhatItCannotShow() {
        QFETCH(QString, typed);
        QFETCH(QString, summary);
        // Beta compares exactly: small letters are missing.
        WindowHarness harness;  // on fixture fonts of its own
        harness.Fonts().AddGamma();
        frmMain& window = harness.Shown();
        Find<QScrollBar>(window, "VScroll1")->setValue(3);
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(typed);
        QCOMPARE(Find<QLabel>(window, "FontNotesLabel")->text(), summary);
    }

    // Behind a transparent picture the checkerboard is to let white and black
    // glyphs stand out alike (the picture box's own painting is compared to
    // these colours where the background shows).
    void theCheckerboardLetsLightAndDarkGlyphsShow_data() {
        QTest::addColumn<QRgb>("square");
        QTest::newRow("light squares") << PictureBox::kCheckerLight;
        QTest::newRow("dark squares") << PictureBox::kCheckerDark;
    }
    void theCheckerboardLetsLightAndDarkGlyphsShow() {
        QFETCH(QRgb, square);
        QVERIFY(ui::ContrastRatio(QColor(square), Qt::white) >= 3.0);
        QVERIFY(ui::ContrastRatio(QColor(square), Qt::black) >= 3.0);
    }

    void theAboutBoxOpensInTheMiddleOfTheScreen() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        window.move(0, 0);  // the box is not to follow its parent
        const QRect screen = window.screen()->availableGeometry();
        QPoint centre;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                centre = dialog->geometry().center();
                dialog->reject();
            }
        });
        Find<QPushButton>(window, "Command5")->click();
        QVERIFY2((centre - screen.center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("centre %1,%2 of a screen centred on %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(screen.center().x())
                                .arg(screen.center().y())));
    }
};

GLYPHORIA_REGISTER_TEST(WindowDetailsTest);
#include "WindowDetailsTest.moc"
