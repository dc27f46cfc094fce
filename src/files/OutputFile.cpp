// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "files/OutputFile.h"

#include <QFile>

#include "base/NativePath.h"

namespace glyphoria {

namespace {

std::string NativeName(const QString& path) {
#ifdef Q_OS_WIN
    return path.toStdString();  // UTF-8, as the Windows part takes it
#else
    return NativePath::ToBytes(path).toStdString();
#endif
}

}  // namespace

// The members depend on each other in turn: file_ takes its name from path_ and device_ is given
// file_, so their declaration order must stay.
OutputFile::OutputFile(QString path, PendingFile::Temporary temporary, OutputBatch* batch)
    : path_(std::move(path)), file_(NativeName(path_), temporary, batch), device_(file_) {}

// The code passed in holds only for a system failure: Open passes kPermissionDenied, writing and
// Commit pass kDeviceIO.
Failure OutputFile::FailureOf(int code, const FileProblem& problem) const {
    // Refusals are a matter of rights, whenever they come.
    if (problem.What != FileProblem::Kind::System) code = kPermissionDenied;
    return {code, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1: %2"),
                         {NativePath::Shown(path_), QString::fromStdString(problem.Reason)})};
}

std::optional<Failure> OutputFile::Open() {
    if (auto problem = file_.Open()) return FailureOf(kPermissionDenied, *problem);
    // Opened only once the file is, so that an open device later tells Commit that Open succeeded.
    device_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return std::nullopt;
}

QIODevice& OutputFile::Device(PendingDevice::AfterFailure afterFailure) {
    device_.SetAfterFailure(afterFailure);
    return device_;
}

std::optional<Failure> OutputFile::WriteFailure() const {
    if (!device_.Problem()) return std::nullopt;
    return FailureOf(kDeviceIO, *device_.Problem());
}

// The result of write is not looked at: the device keeps the problem, and asking after the flush
// also catches a failure that shows only there.
std::optional<Failure> OutputFile::WriteBytes(const QByteArray& bytes) {
    Device().write(bytes);
    device_.Flush();
    return WriteFailure();
}

std::optional<Failure> OutputFile::Commit() {
    device_.Flush();
    if (auto failure = WriteFailure()) return failure;
    if (!device_.isOpen())
        return Failure{kDeviceIO, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1: not open"),
                                         {NativePath::Shown(path_)})};
    // Closing comes before the file is put in place, so a second Commit after this point ends in
    // "not open".
    device_.close();
    if (auto problem = file_.Commit()) return FailureOf(kDeviceIO, *problem);
    return std::nullopt;
}

}  // namespace glyphoria
