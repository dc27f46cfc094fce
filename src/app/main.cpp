// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <cstdio>
#include <optional>

#include <QApplication>
#include <QCommandLineParser>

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

namespace {

// The program's own options; Qt's (-platform, -style ...) are the
// application object's, which takes them out of the arguments.
struct Options {
    QCommandLineOption Help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption Version{{"v", "version"}, "Show the program's version and exit."};
    QCommandLineOption EditFont{QStringList{"edit-font"}, "Open the font editor on the font NAME.",
                                "NAME"};

    void AddTo(QCommandLineParser& parser) const {
        parser.setApplicationDescription(
            "Typesets text with hand-made bitmap fonts into a picture, in a window.");
        parser.addOptions({Help, Version, EditFont});
        parser.addPositionalArgument("file", "A text file to open in the window.", "[FILE]");
    }
};

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit(), stream); }

// --help and --version answer before the application object exists, which
// needs a display: from a terminal, a script or a package build they work
// without one. The exit status when they are asked for, else nothing.
std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    const Options options;
    options.AddTo(parser);
    parser.parse(arguments);  // Qt's options are unknown here, and left to Qt
    if (parser.isSet(options.Help)) {
        QString text = parser.helpText();
        // Qt names the program by the path it was started from.
        text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: glyphoria [options] [FILE]"));
        Print(stdout, text + QStringLiteral("\nQt's own options, such as -platform and -style, "
                                            "are accepted too.\n"));
        return 0;
    }
    if (parser.isSet(options.Version)) {
        Print(stdout, QStringLiteral("glyphoria %1\n").arg(QString::fromLatin1(version::kText)));
        return 0;
    }
    return std::nullopt;
}

// What the window is to open at start, from the arguments Qt left.
struct StartRequest {
    QString Document;  // empty: none
    std::optional<QString> FontToEdit;
};

// Nothing for a wrong command line (said on standard error).
std::optional<StartRequest> ReadStartRequest(const QStringList& arguments) {
    QCommandLineParser parser;
    const Options options;
    options.AddTo(parser);
    if (!parser.parse(arguments)) {
        Print(stderr, QStringLiteral("glyphoria: %1\n").arg(parser.errorText()));
        return std::nullopt;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        Print(stderr, QStringLiteral("glyphoria: one file at most, not %1\n").arg(files.size()));
        return std::nullopt;
    }
    StartRequest request{files.value(0), std::nullopt};
    if (parser.isSet(options.EditFont)) request.FontToEdit = parser.value(options.EditFont);
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerWithoutWindow(argc, argv)) return *status;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphoria"));
    QApplication::setApplicationVersion(QString::fromLatin1(version::kText));
    const std::optional<StartRequest> request = ReadStartRequest(QApplication::arguments());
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
        Print(stderr, QStringLiteral("glyphoria: %1: no font of that name can be edited\n")
                          .arg(*request->FontToEdit));
        return 2;
    }
    return application.exec();
}
