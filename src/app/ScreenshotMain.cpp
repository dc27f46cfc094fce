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
using namespace glyphoria::ui;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        qWarning("usage: glyphoria-screenshot output.png [font position]");
        return 2;
    }
    QtCommonDialog cdl;
    QtMessages messages;
    QtProgramLauncher launcher;
    const std::unique_ptr<Registry> registry = HostRegistry();
    frmMain window(FontFolders::ForProgram(QCoreApplication::applicationDirPath()), cdl, messages,
                   *registry, launcher);
    window.show();
    window.Command2->click();  // the settings panel
    if (arguments.size() > 2) window.VScroll1->setValue(arguments.at(2).toInt());
    window.HScroll1->setValue(2);
    window.Text1->setPlainText(QStringLiteral("Pixel fonts\r\nmade by hand\r\n"));
    window.Text1->moveCursor(QTextCursor::End);
    int result = 1;
    QTimer::singleShot(300, [&] {  // once the window has been laid out and painted
        result = window.grab().save(arguments.at(1), "PNG") ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return result;
}
