// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QIODevice>

#include "files/PendingFile.h"

namespace glyphoria {

// A pending file as a Qt device, for the picture writers. Writes go straight
// to the file (the writers hand over whole rows or bands). The first failed
// write is kept with the system's reason.
class PendingDevice : public QIODevice {
public:
    enum class AfterFailure {
        Refuse,  // every later write fails too: the writer stops
        Drop,    // later writes are taken and dropped: a library writer that
                 // prints its own complaint on a failed write stays quiet,
                 // and the kept failure is reported at the end
    };

    explicit PendingDevice(PendingFile& file) : file_(file) {}
    void SetAfterFailure(AfterFailure afterFailure) { afterFailure_ = afterFailure; }
    const std::optional<FileProblem>& Problem() const { return problem_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    PendingFile& file_;
    AfterFailure afterFailure_ = AfterFailure::Refuse;
    std::optional<FileProblem> problem_;
};

}  // namespace glyphoria
