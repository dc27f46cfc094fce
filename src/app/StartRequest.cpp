// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "app/StartRequest.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QStringList>

#include "base/NativePath.h"
#include "base/Version.h"

namespace glyphoria::app {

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

}  // namespace

std::optional<int> StartRequest::AnswerWithoutWindow(int argc, char** argv) {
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

std::optional<StartRequest> StartRequest::Read(int argc, char** argv) {
    QCommandLineParser parser;
    const Options options;
    options.AddTo(parser);
    // Not QCoreApplication::arguments(): it decodes every argument by the
    // locale, and a name in another encoding would no longer open its file.
    if (!parser.parse(NativePath::Arguments(argc, argv))) {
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

}  // namespace glyphoria::app
