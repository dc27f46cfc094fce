// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "FixtureFonts.h"
#include "HostileFiles.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "base/TextFile.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

constexpr qsizetype kTenMegabytes = qsizetype(10) << 20;
constexpr qsizetype kMillion = 1000000;

// Exactly `size` characters: lines of capitals and digits ended by CR LF.
QString MillionCharacterDocument(qsizetype size) {
    const QString line =
        QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 ABCD\r\n");
    QString text;
    text.reserve(size);
    while (text.size() + line.size() <= size) text += line;
    text += QString(size - text.size(), u'X');
    return text;
}

// More lines than the picture shows at the start settings of any fixture font.
constexpr qsizetype kScreenfulLines = 40;

qsizetype DocumentSize(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() + 2;
    return size;
}

// Where the first glyph of the first line goes at the start settings.
QRect FirstCell(const FontRecord& font, const RenderSettings& settings) {
    return QRect(settings.LeftMargin, settings.UpperMargin, font.GlyphWidth, font.GlyphHeight);
}

// The typed key lands at the start of the document.
void TypeAtStart(frmMain& window, char key) {
    Find<QPlainTextEdit>(window, "Text1")->moveCursor(QTextCursor::Start);
    QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), key);
}

}  // namespace

class HugeDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // Some 150,000 lines: a line counter of 16 bits would wrap and draw late
    // lines over the first ones. So the picture is compared with one of the
    // first screenful alone, which no later line may change.
    void openTakesATenMegabyteFileInOneRender() {
        const hostile::MixedTextFile file = hostile::MakeMixedTextFile(kTenMegabytes);
        QVERIFY(file.lines.size() > 2 * 65536);
        QTemporaryDir files;
        const QString path = files.filePath("large.txt");
        QVERIFY(WriteFile(path, file.bytes));
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        harness.dialog.Script({true, path});
        QSignalSpy renders(&window, &frmMain::rendered);

        Find<QPushButton>(window, "Command4")->click();

        QCOMPARE(renders.count(), 1);
        const QString document = window.DocumentText();
        QCOMPARE(document.size(), DocumentSize(file.lines));
        const QStringList shown = TextFile::SplitLines(document);
        QCOMPARE(shown.size(), file.lines.size());
        for (const qsizetype i : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(3),
                                  qsizetype(65536), file.lines.size() - 1}) {
            QCOMPARE(shown.at(i), file.lines.at(i));
        }
        QVERIFY(document.endsWith(file.lines.last() + QLatin1String("\r\n")));
        const FontRecord& first = window.State().Fonts.at(0);
        const RenderSettings start = WindowHarness::StartSettings(first);
        const QString screenful = TextFile::JoinAsDocument(file.lines.first(kScreenfulLines));
        const QImage opened = ui::ToQImage(window.Surfaces().Output.Image());
        QCOMPARE(opened, WindowHarness::Expected(screenful, first, start));
        QVERIFY(harness.messages.events.isEmpty());

        // Still usable: one keystroke is one more render, drawn at the start.
        TypeAtStart(window, 'Z');
        QCOMPARE(renders.count(), 2);
        const QTextDocument* text = Find<QPlainTextEdit>(window, "Text1")->document();
        QCOMPARE(text->firstBlock().text(), QLatin1Char('Z') + file.lines.first());
        QCOMPARE(text->blockCount(), file.lines.size() + 1);  // and the empty one after the last
        const QImage typed = ui::ToQImage(window.Surfaces().Output.Image());
        QCOMPARE(typed, WindowHarness::Expected(QLatin1Char('Z') + screenful, first, start));
        QVERIFY(typed.copy(FirstCell(first, start)) != opened.copy(FirstCell(first, start)));
    }

    // In the second fixture font every glyph pixel has a colour of its own,
    // and its key colour is the picture's black: the first cell must hold
    // exactly the typed glyph's block of the strip.
    void aKeystrokeInAMillionCharacterDocumentRendersOnce() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QScrollBar>(window, "VScroll1")->setValue(2);
        const FontRecord& beta = window.State().CurrentFont;
        QCOMPARE(beta.Name, QStringLiteral("Beta"));
        const QString text = MillionCharacterDocument(kMillion);
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(text);
        QCOMPARE(window.DocumentText().size(), kMillion);
        const QImage before = ui::ToQImage(window.Surfaces().Output.Image());
        QSignalSpy renders(&window, &frmMain::rendered);

        TypeAtStart(window, 'Q');

        QCOMPARE(renders.count(), 1);
        const QString typedText = QLatin1Char('Q') + text;
        QCOMPARE(window.DocumentText(), typedText);
        // The spacing box's "h" is Beta's height once Beta is chosen.
        RenderSettings settings = WindowHarness::StartSettings(window.State().Fonts.at(0));
        settings.LineGap = beta.GlyphHeight;
        const QImage picture = ui::ToQImage(window.Surfaces().Output.Image());
        const QRect cell = FirstCell(beta, settings);
        const qsizetype glyph = fixture::FixtureFonts::kCharset.indexOf(u'Q');
        const QImage strip(harness.Fonts().StripPath("Beta"), "BMP");
        const QRect inStrip(int(glyph) * (beta.GlyphWidth + 1), 1, beta.GlyphWidth,
                            beta.GlyphHeight);
        QCOMPARE(picture.copy(cell), strip.convertToFormat(QImage::Format_RGB32).copy(inStrip));
        QVERIFY(picture.copy(cell) != before.copy(cell));
        QCOMPARE(picture, WindowHarness::Expected(typedText, beta, settings));
        QVERIFY(harness.messages.events.isEmpty());
    }
};

GLYPHORIA_REGISTER_TEST(HugeDocumentTest);
#include "HugeDocumentTest.moc"
