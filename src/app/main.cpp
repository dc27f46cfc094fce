// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

#include "about/HostRegistry.h"
#include "about/QtProgramLauncher.h"
#include "app/QtCommonDialog.h"
#include "app/QtMessages.h"
#include "base/Version.h"
#include "fonts/FontLoader.h"
#include "mainwindow/frmMain.h"
#include "ui/Translations.h"

using namespace glyphoria;
using namespace glyphoria::app;
using glyphoria::about::HostRegistry;
using glyphoria::about::QtProgramLauncher;
using glyphoria::about::Registry;
using glyphoria::mainwindow::frmMain;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphoria"));
    QApplication::setApplicationVersion(QString::fromLatin1(version::kText));
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(GLYPHORIA_APP_ID));
    // The windows speak the user's language where the program has it.
    ui::Translations translations;
    if (translations.Load(QLocale::system())) translations.Install();

    QtCommonDialog cdl;
    QtMessages messages;
    QtProgramLauncher launcher;
    const std::unique_ptr<Registry> registry = HostRegistry();

    frmMain window(glyphoria::FontFolders::ForProgram(QCoreApplication::applicationDirPath()), cdl,
                   messages, *registry, launcher);
    cdl.SetParent(&window);
    messages.SetParent(&window);
    window.show();
    // --edit-font NAME opens the font editor on the catalogue's font NAME.
    // Other arguments are left alone, as they always were.
    QCommandLineParser parser;
    const QCommandLineOption editFont(QStringLiteral("edit-font"),
                                      QStringLiteral("Open the font editor on the font NAME."),
                                      QStringLiteral("NAME"));
    parser.addOption(editFont);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(editFont) && !window.EditFont(parser.value(editFont))) {
        std::fprintf(stderr, "glyphoria: %s: no font of that name can be edited\n",
                     qPrintable(parser.value(editFont)));
        return 2;
    }
    return application.exec();
}
