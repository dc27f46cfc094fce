// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/Progress.h"

#include <utility>

namespace glyphoria::cli {

// Draws a counter over itself with carriage returns and remembers when and how wide it drew, so
// that Finish can blank the line, or do nothing when none is up.
Progress::Progress(QTextStream& err, QString program, Settings settings)
    : err_(err), program_(std::move(program)), settings_(settings) {
    clock_.start();
}

void Progress::Update(qint64 done, qint64 total, const QString& unit) {
    if (!settings_.Shown) return;
    const qint64 now = clock_.elapsed();
    if (now < settings_.AfterMs) return;
    // The last step is drawn however soon it comes; otherwise, with EveryMs 200, a line drawn at
    // 2000 waits until 2200.
    if (drawnAt_ >= 0 && now - drawnAt_ < settings_.EveryMs && done < total) return;
    const QString line =
        QStringLiteral("%1: %2 of %3 %4").arg(program_).arg(done).arg(total).arg(unit);
    // Shorter than the line before: blanks cover its end.
    err_ << '\r' << line.leftJustified(width_);
    err_.flush();
    width_ = line.size();
    drawnAt_ = now;
}

void Progress::Finish() {
    if (drawnAt_ < 0) return;
    err_ << '\r' << QString(width_, u' ') << '\r';
    err_.flush();
    drawnAt_ = -1;
    width_ = 0;
}

}  // namespace glyphoria::cli
