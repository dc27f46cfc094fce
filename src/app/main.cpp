// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <cstdio>
#include <optional>

#include <QApplication>

#include "about/HostRegistry.h"
#include "about/QtProgramLauncher.h"
#include "app/QtCommonDialog.h"
#include "app/QtMessages.h"
#include "app/StartRequest.h"
#include "base/NativePath.h"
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

namespace {

void Complain(const QString& text) { std::fputs(text.toLocal8Bit(), stderr); }

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = StartRequest::AnswerWithoutWindow(argc, argv))
        return *status;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphoria"));
    QApplication::setApplicationVersion(QString::fromLatin1(version::kText));
    // The application object has taken its own options out of argc and argv.
    const std::optional<StartRequest> request = StartRequest::Read(argc, argv);
    if (!request) return 2;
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
    if (!request->Document.isEmpty()) window.OpenFile(request->Document);
    if (request->FontToEdit && !window.EditFont(*request->FontToEdit)) {
        Complain(QStringLiteral("glyphoria: %1: no font of that name can be edited\n")
                     .arg(NativePath::Shown(*request->FontToEdit)));
        return 2;
    }
    return application.exec();
}
