// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/InputFile.h"

#include <algorithm>

#include <QFile>

#include "base/BoundedRead.h"
#include "base/NativePath.h"

#include <zlib.h>

namespace glyphoria {

namespace {

// Loads a font file into memory under one size limit, whether it is stored plainly or as gzip, and
// builds the failures readers report. Read() bounds the file's own bytes and passes a gzip file to
// Inflate(), which bounds the result again, since a small file can inflate to a very large one.
bool IsGzip(const QByteArray& bytes) {
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1F && uchar(bytes[1]) == 0x8B;
}

quint32 GzipSizeHint(const QByteArray& gzip) {
    // A gzip file has at least a 10-byte header and an 8-byte trailer; with less there is no size
    // to read.
    if (gzip.size() < 18) return 0;
    const auto* end = reinterpret_cast<const uchar*>(gzip.constData()) + gzip.size();
    // The size is the trailer's last four bytes, lowest first: 00 10 00 00 gives 4096.
    return quint32(end[-4]) | quint32(end[-3]) << 8 | quint32(end[-2]) << 16 |
           quint32(end[-1]) << 24;
}

}  // namespace

Failure InputFile::Whole(const QString& path, Reason what, int code) {
    return {code, std::move(what), path};
}

Failure InputFile::AtLine(const QString& path, qint64 line, Reason what) {
    return {kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "line %1: %2"), {line, std::move(what)}),
            path};
}

Failure InputFile::AtOffset(const QString& path, qint64 offset, Reason what) {
    return {
        kInvalidArgument,
        Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "offset %1: %2"), {offset, std::move(what)}),
        path};
}

Result<QByteArray> InputFile::Read(const QString& path) {
    QFile file;
    if (auto refused = BoundedRead::OpenForReading(path, file)) return *refused;
    Result<QByteArray> bytes = BoundedRead::ReadAtMost(file, kMaxBytes, NativePath::Shown(path));
    if (!bytes) return bytes.Error();
    return IsGzip(bytes.Value()) ? Inflate(bytes.Value(), path) : std::move(bytes).Value();
}

Result<QByteArray> InputFile::Inflate(const QByteArray& gzip, const QString& path) {
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip wrapper, not a bare zlib stream.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return Whole(path,
                     Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "cannot start inflating"), {}),
                     kOutOfMemory);
    }
    QByteArray out;
    // The size the stream's trailer gives (modulo 4 GB) is a hint, no more.
    out.reserve(qsizetype(std::min<qint64>(GzipSizeHint(gzip), kMaxBytes)));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
    stream.avail_in = static_cast<uInt>(gzip.size());
    char buffer[64 * 1024];
    int status = Z_OK;
    // Each round offers an empty buffer and keeps what inflate() put there. When the input runs
    // out before the stream's end, inflate() can make no progress and returns Z_BUF_ERROR, which
    // ends the loop and is reported below as a stream cut short.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype got = qsizetype(sizeof buffer - stream.avail_out);
        // Tested before appending, so the output never grows past kMaxBytes, whatever the trailer
        // claimed.
        if (out.size() + got > kMaxBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(buffer, got);
    }
    // Counts the compressed bytes taken so far, which is the offset a damaged or short stream is
    // reported at.
    const qint64 consumed = qint64(stream.total_in);
    inflateEnd(&stream);
    if (status == Z_MEM_ERROR) {
        return Whole(path,
                     Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "inflates to more than %1 MB"),
                            {kMaxBytes >> 20}),
                     kOverflow);
    }
    if (status != Z_STREAM_END) {
        return AtOffset(
            path, consumed,
            status == Z_BUF_ERROR
                ? Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the gzip stream is cut short"), {})
                : Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the gzip stream is damaged"), {}));
    }
    return out;
}

}  // namespace glyphoria
