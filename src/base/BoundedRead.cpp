// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "base/BoundedRead.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "base/NativePath.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace glyphoria {

namespace {

constexpr qint64 kChunk = qint64(1) << 16;

#ifdef Q_OS_UNIX
Failure FromErrno(const QString& path, const QByteArray& bytes, int error) {
    const QString shown = NativePath::Shown(path);
    const auto failure = [&](int code, Reason reason) {
        return Failure{code, std::move(reason), shown};
    };
    if (error == ENOENT) {
        // Which is missing: the file, or a folder on the way to it?
        const qsizetype slash = bytes.lastIndexOf('/');
        const QByteArray folder =
            slash < 0 ? QByteArray(".") : bytes.first(std::max<qsizetype>(slash, 1));
        struct stat info {};
        const bool folderThere = ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode);
        return folderThere
                   ? failure(kFileNotFound,
                             Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "file not found"), {}))
                   : failure(
                         kPathNotFound,
                         Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "folder not found"), {}));
    }
    if (error == ENOTDIR)
        return failure(kPathNotFound,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "folder not found"), {}));
    // In the words the system gives every other refused file.
    if (error == EACCES || error == EPERM)
        return failure(kPermissionDenied,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "Permission denied"), {}));
    return failure(kDeviceIO, QString::fromLocal8Bit(std::strerror(error)));
}

// What an open file is, when it is no ordinary file.
[[nodiscard]] std::optional<Failure> RefuseKind(const QString& path, mode_t mode) {
    const QString shown = NativePath::Shown(path);
    if (S_ISDIR(mode))
        return Failure{
            kFileNotFound,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "is a folder, not a file"), {}), shown};
    if (!S_ISREG(mode))
        return Failure{
            kBadFileName,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "is not an ordinary file"), {}), shown};
    return std::nullopt;
}
#endif

#ifdef Q_OS_UNIX
// Opens the file again by name, so that it keeps its name for messages; it
// must still be the file just looked at.
[[nodiscard]] std::optional<Failure> ReopenByName(const QString& path, const struct stat& looked,
                                                  QFile& file) {
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{kPermissionDenied, file.errorString(), path};
    struct stat opened {};
    if (::fstat(file.handle(), &opened) != 0 || opened.st_dev != looked.st_dev ||
        opened.st_ino != looked.st_ino) {
        file.close();
        return Failure{
            kDeviceIO,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "changed while it was opened"), {}),
            path};
    }
    return std::nullopt;
}

// A name Qt cannot open by: the open descriptor is handed over.
[[nodiscard]] std::optional<Failure> OpenDescriptor(const QString& path, int descriptor,
                                                    QFile& file) {
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Failure{kDeviceIO, file.errorString(), NativePath::Shown(path)};
    }
    return std::nullopt;
}
#else
[[nodiscard]] std::optional<Failure> OpenByName(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (!info.exists()) {
        const bool folderMissing = !info.absoluteDir().exists();
        return Failure{
            folderMissing ? kPathNotFound : kFileNotFound,
            Reason(folderMissing ? QT_TRANSLATE_NOOP("glyphoria::Reason", "folder not found")
                                 : QT_TRANSLATE_NOOP("glyphoria::Reason", "file not found"),
                   {}),
            path};
    }
    if (info.isDir())
        return Failure{
            kFileNotFound,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "is a folder, not a file"), {}), path};
    if (!info.isFile())
        return Failure{
            kBadFileName,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "is not an ordinary file"), {}), path};
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{kPermissionDenied, file.errorString(), path};
    return std::nullopt;
}
#endif

}  // namespace

std::optional<Failure> BoundedRead::OpenForReading(const QString& path, QFile& file) {
#ifdef Q_OS_UNIX
    const QByteArray bytes = NativePath::ToBytes(path);
    // Not blocking: opening a pipe for reading would wait for a writer.
    const int descriptor = ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return FromErrno(path, bytes, errno);
    struct stat info {};
    std::optional<Failure> refused;
    if (::fstat(descriptor, &info) != 0) {
        refused = FromErrno(path, bytes, errno);
    } else {
        refused = RefuseKind(path, info.st_mode);
    }
    if (refused) {
        ::close(descriptor);
        return refused;
    }
    if (NativePath::HoldsRawBytes(path)) return OpenDescriptor(path, descriptor, file);
    ::close(descriptor);
    return ReopenByName(path, info, file);
#else
    return OpenByName(path, file);
#endif
}

Result<QByteArray> BoundedRead::ReadAtMost(QIODevice& device, qint64 limit, const QString& name,
                                           const Progress& progress) {
    // What the device claims is only a hint for the first allocation.
    const qint64 claimed = device.isSequential() ? 0 : std::max<qint64>(device.size(), 0);
    // A file that says it is larger is taken at its word; one that says it
    // is smaller is not.
    if (claimed > limit) return TooLarge(name, limit);
    QByteArray bytes;
    // Room for the claimed size and the one chunk that finds the end, so
    // that a file that is what it claims is read without growing the buffer.
    bytes.reserve(static_cast<qsizetype>(std::min(claimed + kChunk, limit + kChunk)));
    qint64 done = 0;
    // Whole chunks, so that files read in fixed-size records (as some of
    // /proc are) are read like any other; at most one chunk beyond the limit.
    while (done <= limit) {
        if (bytes.capacity() < done + kChunk) {
            bytes.reserve(static_cast<qsizetype>(
                std::min(std::max(2 * done, done + kChunk), limit + kChunk)));
        }
        bytes.resize(static_cast<qsizetype>(done + kChunk));
        const qint64 got = device.read(bytes.data() + done, kChunk);
        if (got < 0) {
            return Failure{kDeviceIO, device.errorString(), name};
        }
        done += got;
        bytes.resize(static_cast<qsizetype>(done));
        if (got == 0 && (device.atEnd() || !device.waitForReadyRead(-1))) break;
        if (progress && !progress(done, claimed)) {
            return Failure{kCancelled,
                           Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "reading cancelled"), {}),
                           name};
        }
    }
    if (done > limit) return TooLarge(name, limit);
    return bytes;
}

Failure BoundedRead::TooLarge(const QString& name, qint64 limit) {
    return {kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "larger than %1, too large to read"),
                   {SizeInWords(limit)}),
            name};
}

Reason BoundedRead::SizeInWords(qint64 bytes) {
    if (bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0)
        return Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1 MB"),
                      {QString::number(bytes >> 20)});
    if (bytes >= 1024 && bytes % 1024 == 0)
        return Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1 KB"),
                      {QString::number(bytes >> 10)});
    return Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1 bytes"), {QString::number(bytes)});
}

}  // namespace glyphoria
