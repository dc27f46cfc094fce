// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace glyphoria::cli {

// A one-line progress indicator on standard error for long runs: after
// AfterMs it shows "program: N of TOTAL UNIT" and redraws it at most every
// EveryMs, on one line (a carriage return, no line feed), and wipes it when
// the work is done, so that later messages start on a clean line. Shown only
// where standard error is a terminal and --quiet was not given: a log file
// or a pipe gets no such lines.
class Progress {
public:
    struct Settings {
        bool Shown = false;
        qint64 AfterMs = 2000;
        qint64 EveryMs = 200;
    };

    Progress(QTextStream& err, QString program, Settings settings);
    ~Progress() { Finish(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` of `total` UNIT are done.
    void Update(qint64 done, qint64 total, const QString& unit);
    // Wipes the line, when one was shown.
    void Finish();

private:
    QTextStream& err_;
    QString program_;
    Settings settings_;
    QElapsedTimer clock_;
    qint64 drawnAt_ = -1;  // when the line was last drawn; -1: never
    qsizetype width_ = 0;  // of the line drawn
};

}  // namespace glyphoria::cli
