// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/DocumentLoader.h"

#include <algorithm>
#include <limits>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "base/BoundedRead.h"
#include "base/NativePath.h"
#include "base/TextFile.h"
#include "ui/ReasonText.h"

namespace glyphoria::mainwindow {

namespace {

// English grouping whatever the user's locale: 250000 becomes "250,000".
QString Count(qint64 number) { return QLocale(QLocale::English).toString(number); }

// Progress values of a QProgressDialog are ints: large files count in KB.
int Scaled(qint64 bytes) {
    // Clamped before the cast, so a huge size cannot wrap to a negative value. The 16 MiB limit
    // gives 16384.
    return static_cast<int>(std::min<qint64>(bytes >> 10, std::numeric_limits<int>::max()));
}

}  // namespace

DocumentLoader::DocumentLoader(QWidget* parent, int showAfterMilliseconds)
    : parent_(parent), showAfterMilliseconds_(showAfterMilliseconds) {}

// The dialog may have gone already with its parent window; the QPointer is then null and the
// delete does nothing.
DocumentLoader::~DocumentLoader() { delete progress_.data(); }

Result<QString> DocumentLoader::Load(const QString& path) {
    const QString shown = QDir::toNativeSeparators(NativePath::Shown(path));
    QFile file;
    // The head is then examined with peek, which leaves the file at its start, so ReadDocument
    // still gets every byte.
    if (auto failure = BoundedRead::OpenForReading(path, file)) return *failure;
    // A picture or a program read as text would fill the document with noise.
    if (const char* why = TextFile::NotTextBecause(file.peek(TextFile::kHeadBytes)))
        return Failure{kInvalidArgument, Reason(why, {}), shown};
    Result<QString> document = TextFile::ReadDocument(
        file, shown, kMaxBytes,
        [this, &shown](qint64 done, qint64 claimed) { return Advance(done, claimed, shown); });
    if (progress_) progress_->reset();
    if (!document) {
        // Only the size failure is reworded for the document box; others, a cancelled read among
        // them, pass through unchanged.
        if (document.Error().Code != kOutOfMemory) return document.Error();
        return Failure{kOutOfMemory,
                       tr("larger than %1, more than the document box can show at a usable speed")
                           .arg(ui::ReasonText::Shown(BoundedRead::SizeInWords(kMaxBytes))),
                       shown};
    }
    // The byte limit bounds neither the lines nor their length, so both are checked once the text
    // is in memory.
    if (auto refused = CheckFitsDocumentBox(document.Value(), shown)) return *refused;
    return document;
}

// Called by the reader as it goes on; false tells it to stop. The dialog is made at the first
// call.
bool DocumentLoader::Advance(qint64 done, qint64 claimed, const QString& shownName) {
    if (!progress_) {
        // Without a size to go by (a file of /proc, say) the bar measures
        // against the limit, which the read never passes.
        progress_ = new QProgressDialog(tr("Reading %1...").arg(shownName), tr("Cancel"), 0,
                                        Scaled(claimed > 0 ? claimed : kMaxBytes), parent_);
        progress_->setObjectName(QStringLiteral("OpenProgress"));
        progress_->setWindowTitle(tr("Open document"));
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(showAfterMilliseconds_);
        // Otherwise the dialog would reset itself on reaching its maximum, which can happen before
        // the read ends: the values are rounded down to whole KB and capped.
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        progress_->setValue(0);
    }
    // A file may yield more than it claimed, so the value is capped. For a modal dialog setValue
    // also processes events, and that is how a click on Cancel is noticed by the next line.
    progress_->setValue(std::min(Scaled(done), progress_->maximum()));
    return !progress_->wasCanceled();
}

std::optional<Failure> DocumentLoader::CheckFitsDocumentBox(QStringView document,
                                                            const QString& shownName) {
    // The document's form: every line ends in CR LF.
    qsizetype lines = 0;
    qsizetype start = 0;
    // Each CR found ends a line. In "ab", CR, LF, "cd", CR, LF the first is at 2 and the next
    // search starts at 4, finding the second at 6; both lines have length 2.
    for (qsizetype at = document.indexOf(u'\r'); at >= 0; at = document.indexOf(u'\r', start)) {
        ++lines;
        const qsizetype length = at - start;
        // Exactly 100,000 characters still pass. The line end is not counted.
        if (length > kMaxLineLength) {
            return Failure{kOutOfMemory,
                           tr("line %1 has %2 characters, more than the %3 the document box "
                              "can show at a usable speed")
                               .arg(Count(lines), Count(length), Count(kMaxLineLength)),
                           shownName};
        }
        if (lines > kMaxLines) {
            return Failure{kOutOfMemory,
                           tr("more than %1 lines, more than the document box can show at a "
                              "usable speed")
                               .arg(Count(kMaxLines)),
                           shownName};
        }
        // Steps over both CR and LF.
        start = at + 2;
    }
    return std::nullopt;
}

}  // namespace glyphoria::mainwindow
