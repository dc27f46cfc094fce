// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>
#include <vector>

#include <QIODevice>

#include "files/PendingFile.h"

namespace glyphoria {

// A pending file as a Qt device, for the picture writers. Small writes (a
// PNG file's chunks, a header) are gathered into writes of up to
// kBufferBytes; large ones (bands) go straight to the file. The first
// failed write is kept with the system's reason.
class PendingDevice : public QIODevice {
public:
    enum class AfterFailure {
        Refuse,  // every later write fails too: the writer stops
        Drop,    // later writes are taken and dropped: a library writer that
                 // prints its own complaint on a failed write stays quiet,
                 // and the kept failure is reported at the end
    };

    static constexpr qint64 kBufferBytes = 64 * 1024;

    explicit PendingDevice(PendingFile& file) : file_(file) {}

    // Writes what is gathered; Problem() then tells every failure.
    void Flush();
    void SetAfterFailure(AfterFailure afterFailure) { afterFailure_ = afterFailure; }
    const std::optional<FileProblem>& Problem() const { return problem_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Writes the bytes to the file unless a write failed before.
    void Put(const char* data, qint64 size);

private:
    PendingFile& file_;
    AfterFailure afterFailure_ = AfterFailure::Refuse;
    std::optional<FileProblem> problem_;
    std::vector<char> gathered_;
};

}  // namespace glyphoria
