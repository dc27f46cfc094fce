// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QString>
#include <QTextStream>

#include "base/Failure.h"

namespace glyphoria::cli {

// What glyphoria-font says: results on standard output, one line on standard
// error for a failure ("glyphoria-font: <file>: <what>", exit 1) or a usage
// mistake (exit 2, with where to find the command's help).
class FontConsole {
public:
    FontConsole(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}

    QTextStream& Out() const { return out_; }
    int Fail(const QString& text) const;
    // "<file>: <what>", or what alone when the failure names no file.
    // A file or folder kept because it exists gets the option that replaces it.
    int Fail(const Failure& failure) const;
    int Usage(const QString& command, const QString& text) const;

private:
    QTextStream& out_;
    QTextStream& err_;
};

}  // namespace glyphoria::cli
