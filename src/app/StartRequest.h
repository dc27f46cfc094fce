// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QString>

namespace glyphoria::app {

// What the window is to open at start, as the command line asks for it.
struct StartRequest {
    QString Document;  // empty: none; a name as the system stores it (NativePath)
    std::optional<QString> FontToEdit;

    // --help and --version answer before the application object exists, which
    // needs a display: from a terminal, a script or a package build they work
    // without one. The exit status when they are asked for, else nothing.
    static std::optional<int> AnswerWithoutWindow(int argc, char** argv);
    // The request of the arguments the application object left (it must
    // exist, and has taken out its own options such as -platform); file
    // names keep their bytes, whatever the locale's encoding. Nothing for a
    // wrong command line, which is said on standard error.
    static std::optional<StartRequest> Read(int argc, char** argv);
};

}  // namespace glyphoria::app
