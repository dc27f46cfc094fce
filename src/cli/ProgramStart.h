// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <memory>

#include <QCoreApplication>
#include <QString>

namespace glyphoria::cli {

// What both programs take from the system before their work: the C
// library's locale from the environment and the folder of the executable.
// Qt's application object gives both, but setting it up (an event
// dispatcher, every category of the locale, the folder resolved link by link)
// costs a short picture a twentieth of its time; on Linux the system tells
// both directly, and the object is made only where it cannot (no /proc, a
// set-user-ID run, Windows, where the arguments come through it).
class ProgramStart {
public:
    ProgramStart(int& argc, char** argv);

    // The folder of the executable, links resolved, as
    // QCoreApplication::applicationDirPath() tells it.
    const QString& Folder() const { return folder_; }

    // The same folder as the system tells it without an application object;
    // empty where it cannot.
    static QString FolderFromSystem();

    // Whether the environment names a locale other than C for any category
    // of the C library (LC_ALL, LC_CTYPE ... LC_IDENTIFICATION, LANG).
    static bool EnvironmentNamesALocale();

private:
    std::unique_ptr<QCoreApplication> application_;
    QString folder_;
};

}  // namespace glyphoria::cli
