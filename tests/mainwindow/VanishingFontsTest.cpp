// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FixtureFonts.h"
#include "HostileFiles.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Closes the About box as soon as its modal loop runs.
void CloseModalSoon() {
    // The shot waits for the next event loop to run, so calling this before the click that opens
    // the box lets the box's own modal loop fire it; otherwise the click would wait for a user. If
    // no dialog is modal at that moment, nothing happens.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// A fonts folder the test may take away and bring back: a copy of the
// fixture fonts, so the originals stay to copy from again.
class RemovableFonts {
public:
    RemovableFonts() : path_(work_.filePath("Fonts")) { Restore(); }

    QString Path() const { return path_; }
    QString StripPath(const QString& font) const { return path_ + u'/' + font + "/font.bmp"; }
    // removeRecursively also returns true for a folder that was not there, so exists() confirms
    // the state the tests rely on.
    bool Remove() const { return QDir(path_).removeRecursively() && !QDir(path_).exists(); }
    bool Restore() const { return hostile::CopyTree(fixture_.Path(), path_); }

private:
    // Members are built in the order declared here: fixture_ and work_ must come before path_,
    // because path_ is made from work_ and the constructor then copies from fixture_.
    fixture::FixtureFonts fixture_;
    QTemporaryDir work_;
    QString path_;
};

}  // namespace

// Starts a window on a removable copy of the fonts, then takes fonts away while it runs. A failed
// draw while typing is told on the font label alone and mends itself once the fonts return; a
// failed load after the About box closes ends the program with a message.
class VanishingFontsTest : public QObject {
    Q_OBJECT

private slots:
    void typingWithTheFontsGoneSaysSoAndDrawsAgainWhenTheyAreBack_data() {
        QTest::addColumn<int>("font");  // the selector's position
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("chosenWhileGone");
        QTest::newRow("first font") << 1 << "Alpha" << false;
        QTest::newRow("second font") << 2 << "Beta" << false;
        QTest::newRow("second font, chosen while gone") << 2 << "Beta" << true;
    }

    void typingWithTheFontsGoneSaysSoAndDrawsAgainWhenTheyAreBack() {
        QFETCH(int, font);
        QFETCH(QString, name);
        QFETCH(bool, chosenWhileGone);
        RemovableFonts fonts;
        // Declared after the fonts, so the window is destroyed before the temporary folder it
        // reads from.
        WindowHarness harness(fonts.Path());
        frmMain& window = harness.Shown();
        auto* selector = Find<QScrollBar>(window, "VScroll1");
        if (!chosenWhileGone) selector->setValue(font);
        QVERIFY(fonts.Remove());
        // The spy starts after an early choice of font, which is therefore not counted, but before
        // a late one, which is.
        QSignalSpy renders(&window, &frmMain::rendered);
        if (chosenWhileGone) selector->setValue(font);

        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key_X);

        QCOMPARE(window.State().CurrentFont.Name, name);
        // A font chosen while the folder is gone renders once and the key once more, making 2;
        // otherwise the key alone makes 1.
        const int rendersWhileGone = chosenWhileGone ? 2 : 1;
        QCOMPARE(renders.count(), rendersWhileGone);
        // A failed draw leaves the picture cleared to black, with no glyphs of an earlier render
        // still standing.
        QCOMPARE(
            hostile::PixelsUnlike(ui::ToQImage(window.Surfaces().Output.Image()), qRgb(0, 0, 0)),
            0);
        auto* label = Find<QLabel>(window, "Label1");
        const QString strip = QDir::toNativeSeparators(fonts.StripPath(name));
        QVERIFY2(label->toolTip().contains(strip) || label->text().contains(strip),
                 qPrintable(label->toolTip()));
        // The label has to blame the chosen font's strip, not the one of the font beside it.
        const QString other = name == "Alpha" ? "Beta" : "Alpha";
        QVERIFY(!label->toolTip().contains(QDir::toNativeSeparators(fonts.StripPath(other))));
        QVERIFY(label->text().startsWith("Font name: " + name));
        QVERIFY(harness.messages.events.isEmpty());
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        QVERIFY(fonts.Restore());
        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key_Y);

        // The next key is enough to recover, with no new choice of font: it renders once more and
        // clears the message and the tooltip.
        QCOMPARE(renders.count(), rendersWhileGone + 1);
        QCOMPARE(label->text(), "Font name: " + name);
        QVERIFY(label->toolTip().isEmpty());
        // The spacing box's "h" is the current font's height.
        RenderSettings settings = WindowHarness::StartSettings(window.State().Fonts.at(0));
        // The settings start from the first font even when Beta is current, so the gap has to be
        // replaced by the current font's own height.
        settings.LineGap = window.State().CurrentFont.GlyphHeight;
        QCOMPARE(
            ui::ToQImage(window.Surfaces().Output.Image()),
            WindowHarness::Expected(window.DocumentText(), window.State().CurrentFont, settings));
        // Expected() also returns a cleared picture when a strip cannot be drawn, so two black
        // images would pass the comparison above; this rules that out.
        QVERIFY(hostile::PixelsUnlike(ui::ToQImage(window.Surfaces().Output.Image()),
                                      qRgb(0, 0, 0)) > 0);
        QVERIFY(harness.messages.events.isEmpty());
    }

    void closingTheAboutBoxWithTheFontsGoneEndsWithTheLoadMessage_data() {
        QTest::addColumn<QString>("removed");  // inside the fonts folder; empty: the folder
        QTest::addColumn<QString>("textStart");
        QTest::newRow("folder gone") << ""
                                     << "No fonts in Fonts directory or file(s) is(are) corrupted";
        QTest::newRow("descriptor gone") << "Beta/font.dat"
                                         << "Error #53 during load.";
    }

    void closingTheAboutBoxWithTheFontsGoneEndsWithTheLoadMessage() {
        QFETCH(QString, removed);
        QFETCH(QString, textStart);
        RemovableFonts fonts;
        WindowHarness harness(fonts.Path());
        frmMain& window = harness.Shown();
        QVERIFY(removed.isEmpty() ? fonts.Remove() : QFile::remove(fonts.Path() + u'/' + removed));
        const int rendersBefore = window.RenderCount();

        CloseModalSoon();
        Find<QPushButton>(window, "Command5")->click();

        // The message has to come before the end, or the user would never learn why the program
        // stopped.
        QCOMPARE(harness.messages.events, QStringList({"show", "end"}));
        QCOMPARE(harness.messages.exitCodes, QList<int>({1}));
        const fixture::RecordingMessages::Message& message = harness.messages.messages.at(0);
        QVERIFY2(message.text.startsWith(textStart), qPrintable(message.text));
        if (!removed.isEmpty()) {
            QVERIFY2(message.text.contains(fonts.Path() + u'/' + removed),
                     qPrintable(message.text));
        }
        QCOMPARE(message.style, ui::Messages::kWarning);
        QCOMPARE(message.caption, QStringLiteral("Glyphoria 1.00"));
        QCOMPARE(window.RenderCount(), rendersBefore);

        // The program has ended: what still reaches the window changes nothing.
        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key_X);
        QCOMPARE(window.RenderCount(), rendersBefore);
        QCOMPARE(harness.messages.events.size(), 2);
    }
};

GLYPHORIA_REGISTER_TEST(VanishingFontsTest);
#include "VanishingFontsTest.moc"
