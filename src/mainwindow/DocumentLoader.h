// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QStringView>
#include <QWidget>

#include "base/Failure.h"
#include "base/Result.h"

namespace glyphoria::mainwindow {

// Reads a document for Open through the program's one document reader; a
// file whose start shows it is no text (zero bytes, a picture's signature)
// is refused before it is read. A
// read that takes a while shows a progress dialog whose Cancel stops it (the
// result is then a failure with kCancelled, and the window keeps its
// document). Documents larger than the document box can hold at a usable
// speed are refused with a message saying so.
class DocumentLoader {
    Q_DECLARE_TR_FUNCTIONS(DocumentLoader)

public:
    // What the document box holds at a usable speed, measured with
    // bench/window/DocumentBoxBench.cpp (see README.md): filling it costs
    // about 1.7 microseconds and 450 bytes a line, and each keystroke lays
    // out the line it falls in again, about 0.35 ms per 1,000 characters.
    static constexpr qint64 kMaxBytes = qint64(16) << 20;
    static constexpr qsizetype kMaxLines = 250000;
    static constexpr qsizetype kMaxLineLength = 100000;

    explicit DocumentLoader(QWidget* parent, int showAfterMilliseconds = 400);
    ~DocumentLoader();

    // The document in its in-memory form (every line followed by CR LF).
    Result<QString> Load(const QString& path);

    // Why the document box cannot take this document, if it cannot.
    [[nodiscard]] static std::optional<Failure> CheckFitsDocumentBox(QStringView document,
                                                                     const QString& shownName);

private:
    bool Advance(qint64 done, qint64 claimed, const QString& shownName);

    QWidget* parent_;
    int showAfterMilliseconds_;
    QPointer<QProgressDialog> progress_;
};

}  // namespace glyphoria::mainwindow
