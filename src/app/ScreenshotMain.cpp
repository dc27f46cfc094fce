// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// Makes the README's picture of the window: the settings panel open and a
// few lines set in a shipped font, saved as a PNG.
//
//   glyphoria-screenshot output.png [font position]

#include <QApplication>
#include <QTimer>

#include "about/HostRegistry.h"
#include "about/QtProgramLauncher.h"
#include "app/QtCommonDialog.h"
#include "app/QtMessages.h"
#include "fonts/FontLoader.h"
#include "mainwindow/frmMain.h"

using namespace glyphoria;
using namespace glyphoria::app;
using glyphoria::about::HostRegistry;
using glyphoria::about::QtProgramLauncher;
using glyphoria::about::Registry;
using glyphoria::mainwindow::frmMain;

namespace {

// A control of the window, found by its object name.
template <typename Control>
Control* Find(QWidget& window, const char* name) {
    return window.findChild<Control*>(QLatin1String(name));
}

// A text longer than the window's picture holds, with narrow and wide letters.
QString LongText() {
    return QStringLiteral(
        "Pixel fonts made by hand\r\n"
        "set with proportional spacing\r\n"
        "a narrow i and l and a wide m and W\r\n"
        "each take the room they need\r\n"
        "\r\n"
        "Fit to text sizes the picture\r\n"
        "to the whole text however long\r\n"
        "the scroll bars show the rest\r\n"
        "and Save and Copy take all of it\r\n"
        "\r\n"
        "0123456789\r\n");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments();
    const bool fitted = arguments.removeAll(QStringLiteral("--fit-to-text")) > 0;
    if (arguments.size() < 2) {
        qWarning("usage: glyphoria-screenshot output.png [font position] [--fit-to-text]");
        return 2;
    }
    QtCommonDialog cdl;
    QtMessages messages;
    QtProgramLauncher launcher;
    const std::unique_ptr<Registry> registry = HostRegistry();
    frmMain window(FontFolders::ForProgram(QCoreApplication::applicationDirPath()), cdl, messages,
                   *registry, launcher);
    window.show();
    Find<QPushButton>(window, "Command2")->click();  // the settings panel
    if (arguments.size() > 2)
        Find<QScrollBar>(window, "VScroll1")->setValue(arguments.at(2).toInt());
    Find<QScrollBar>(window, "HScroll1")->setValue(2);
    if (fitted) {
        // A longer text, each glyph as wide as its ink, the picture sized to it
        // in a window grown to show more of it.
        window.resize(window.size() + QSize(180, 160));
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(LongText());
        Find<QCheckBox>(window, "ProportionalBox")->click();
        Find<QCheckBox>(window, "FitToTextBox")->click();
    } else {
        Find<QPlainTextEdit>(window, "Text1")
            ->setPlainText(
                QStringLiteral("Pixel fonts\r\nmade by hand\r\nfont\tsize\r\nCandy\t8x12\r\n"));
    }
    Find<QPlainTextEdit>(window, "Text1")->moveCursor(QTextCursor::End);
    int result = 1;
    QTimer::singleShot(300, [&] {  // once the window has been laid out and painted
        result = window.grab().save(arguments.at(1), "PNG") ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return result;
}
