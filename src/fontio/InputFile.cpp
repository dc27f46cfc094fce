// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/InputFile.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

namespace glyphoria {

namespace {

// Brings a font file into memory under a size limit, and builds failures that carry its path. Read
// checks the file, loads it and looks at its first two bytes; if they are the gzip mark, the bytes
// pass through Inflate, otherwise they are returned as they are. The same limit holds before and
// after inflating, so a small file cannot grow without bound. Whole, AtLine and AtOffset differ
// only in how the description says where the trouble lies.
bool IsGzip(const QByteArray& bytes) {
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1F && uchar(bytes[1]) == 0x8B;
}

}  // namespace

Failure InputFile::Whole(const QString& path, const QString& what, int code) {
    return {code, what, path};
}

Failure InputFile::AtLine(const QString& path, qint64 line, const QString& what) {
    return {kInvalidArgument, QStringLiteral("line %1: %2").arg(line).arg(what), path};
}

Failure InputFile::AtOffset(const QString& path, qint64 offset, const QString& what) {
    return {kInvalidArgument, QStringLiteral("offset %1: %2").arg(offset).arg(what), path};
}

Result<QByteArray> InputFile::Read(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return Whole(path, QStringLiteral("file not found"), kFileNotFound);
    if (!info.isFile()) return Whole(path, QStringLiteral("not an ordinary file"), kBadFileName);
    if (info.size() > kMaxBytes) {
        return Whole(path, QStringLiteral("larger than %1 MB").arg(kMaxBytes >> 20), kOverflow);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Whole(path, file.errorString(), kPermissionDenied);
    }
    // One byte more than the limit is asked for, so a file that has grown since its size was
    // checked shows up as too large instead of being cut off silently.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) return Whole(path, file.errorString(), kDeviceIO);
    if (bytes.size() > kMaxBytes) {
        return Whole(path, QStringLiteral("larger than %1 MB").arg(kMaxBytes >> 20), kOverflow);
    }
    return IsGzip(bytes) ? Inflate(bytes, path) : bytes;
}

Result<QByteArray> InputFile::Inflate(const QByteArray& gzip, const QString& path) {
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip wrapper, not a bare zlib stream.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return Whole(path, QStringLiteral("cannot start inflating"), kOutOfMemory);
    }
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
    stream.avail_in = static_cast<uInt>(gzip.size());
    char buffer[64 * 1024];
    int status = Z_OK;
    // Each turn empties one buffer into the output. With no input left, inflate makes no progress
    // and returns Z_BUF_ERROR, which ends the loop for a truncated stream.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        // Z_MEM_ERROR also serves as the mark for too much output; it stops the loop at most one
        // buffer past the limit.
        if (out.size() > kMaxBytes) status = Z_MEM_ERROR;
    }
    // Taken before inflateEnd, while the stream still counts; it becomes the offset in the
    // failure.
    const qint64 consumed = qint64(stream.total_in);
    inflateEnd(&stream);
    if (status == Z_MEM_ERROR) {
        return Whole(path, QStringLiteral("inflates to more than %1 MB").arg(kMaxBytes >> 20),
                     kOverflow);
    }
    if (status != Z_STREAM_END) {
        return AtOffset(path, consumed,
                        status == Z_BUF_ERROR ? QStringLiteral("the gzip stream is cut short")
                                              : QStringLiteral("the gzip stream is damaged"));
    }
    return out;
}

}  // namespace glyphoria
