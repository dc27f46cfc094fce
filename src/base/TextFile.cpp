// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "base/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include "base/NativePath.h"

namespace glyphoria {

namespace {

constexpr qint64 kLinesChunk = 4096;

// One wording for the same failure, for descriptors and documents alike.
constexpr const char* kZeroBytes =
    QT_TRANSLATE_NOOP("glyphoria::Reason", "not a text file (it holds zero bytes)");

// Where the line after `count` line ends begins, or -1 when the bytes hold
// fewer; CR LF, a lone CR and a lone LF each end a line.
qsizetype EndOfLines(const QByteArray& bytes, int count) {
    int ends = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        if (++ends == count) return i + 1;
    }
    return -1;
}

// The line ends a text needs added to be a document: one for each lone CR
// or LF (which become CR LF), two for a last line without an end.
qsizetype AddedForDocument(QStringView text) {
    qsizetype added = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            ++added;
        }
    }
    const bool lastLineOpen = size > 0 && text[size - 1] != u'\r' && text[size - 1] != u'\n';
    return added + (lastLineOpen ? 2 : 0);
}

}  // namespace

QString TextFile::Decode(const QByteArray& bytes) {
    // Only a byte-order mark names an encoding; a UTF-8 one is the UTF-8
    // reader's below. The decoders drop the mark.
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(bytes);
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked, QStringDecoder::Flag::Stateless);
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder cyrillic("windows-1251", QStringDecoder::Flag::Stateless);
    return cyrillic.decode(bytes);
}

const char* TextFile::NotTextBecause(QByteArrayView head) {
    struct Signature {
        QByteArrayView Start;
        const char* Reason;
    };
    static const Signature kSignatures[] = {
        {"\x89PNG\r\n\x1a\n",
         QT_TRANSLATE_NOOP("glyphoria::Reason", "not a text file (it is a PNG picture)")},
        {"GIF87a", QT_TRANSLATE_NOOP("glyphoria::Reason", "not a text file (it is a GIF picture)")},
        {"GIF89a", QT_TRANSLATE_NOOP("glyphoria::Reason", "not a text file (it is a GIF picture)")},
        {"\xff\xd8\xff",
         QT_TRANSLATE_NOOP("glyphoria::Reason", "not a text file (it is a JPEG picture)")},
        {"\x7f"
         "ELF",
         QT_TRANSLATE_NOOP("glyphoria::Reason", "not a text file (it is a program)")},
    };
    for (const Signature& signature : kSignatures) {
        if (head.startsWith(signature.Start)) return signature.Reason;
    }
    // A bitmap: "BM", its size, then four reserved zero bytes.
    if (head.size() >= 10 && head.startsWith("BM") &&
        head.sliced(6, 4) == QByteArrayView("\0\0\0\0", 4))
        return QT_TRANSLATE_NOOP("glyphoria::Reason", "not a text file (it is a BMP picture)");
    // UTF-16 and UTF-32 texts hold zero bytes; with their mark they are text.
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(head);
    if (marked && *marked != QStringConverter::Utf8) return nullptr;
    if (head.contains('\0')) return kZeroBytes;
    return nullptr;
}

QStringList TextFile::SplitLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < size) lines.append(text.sliced(start).toString());
    return lines;
}

Result<QStringList> TextFile::ReadLines(const QString& path, qint64 limit) {
    QFile file;
    if (auto failure = BoundedRead::OpenForReading(path, file)) return *failure;
    Result<QByteArray> bytes = BoundedRead::ReadAtMost(file, limit, NativePath::Shown(path));
    if (!bytes) return bytes.Error();
    return SplitLines(Decode(bytes.Value()));
}

Result<QStringList> TextFile::ReadFirstLines(const QString& path, int count, qint64 limit) {
    QFile file;
    if (auto failure = BoundedRead::OpenForReading(path, file)) return *failure;
    const QString shown = NativePath::Shown(path);
    QByteArray bytes;
    qsizetype end = -1;
    while (end < 0 && bytes.size() <= limit) {
        const QByteArray chunk = file.read(kLinesChunk);
        if (file.error() != QFileDevice::NoError) {
            return Failure{kDeviceIO, file.errorString(), shown};
        }
        if (chunk.isEmpty()) break;
        bytes += chunk;
        end = EndOfLines(bytes, count);
    }
    if (end >= 0) {
        bytes.truncate(end);
    } else if (bytes.size() > limit) {
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "its first %1 lines are longer than %2"),
                   {QString::number(count), BoundedRead::SizeInWords(limit)}),
            shown};
    }
    if (bytes.contains('\0')) {
        // A descriptor is a short text; zero bytes mark something else (such
        // as a link to a list of the environment), which no message quotes.
        return Failure{kInvalidArgument, Reason(kZeroBytes, {}), shown};
    }
    // The encoding is decided by these lines alone.
    return SplitLines(Decode(bytes));
}

QString TextFile::ToDocument(QString text) {
    const qsizetype added = AddedForDocument(text);
    if (added == 0) return text;
    const qsizetype size = text.size();
    text.resize(size + added);
    // From the end backwards, so that the text is widened in place.
    QChar* const data = text.data();
    qsizetype to = size + added;
    qsizetype from = size;
    if (size > 0 && data[size - 1] != u'\r' && data[size - 1] != u'\n') {
        data[--to] = u'\n';
        data[--to] = u'\r';
    }
    while (from > 0) {
        const QChar c = data[--from];
        if (c == u'\n' && from > 0 && data[from - 1] == u'\r') {
            data[--to] = u'\n';
            data[--to] = u'\r';
            --from;
        } else if (c == u'\r' || c == u'\n') {
            data[--to] = u'\n';
            data[--to] = u'\r';
        } else {
            data[--to] = c;
        }
    }
    return text;
}

Result<QString> TextFile::ReadDocument(QIODevice& device, const QString& name, qint64 limit,
                                       const BoundedRead::Progress& progress) {
    QString text;
    {
        // The bytes go before the text is widened into its document form.
        const Result<QByteArray> bytes = BoundedRead::ReadAtMost(device, limit, name, progress);
        if (!bytes) return bytes.Error();
        text = Decode(bytes.Value());
    }
    return ToDocument(std::move(text));
}

Result<QString> TextFile::ReadDocument(const QString& path, qint64 limit,
                                       const BoundedRead::Progress& progress) {
    QFile file;
    if (auto failure = BoundedRead::OpenForReading(path, file)) return *failure;
    return ReadDocument(file, NativePath::Shown(path), limit, progress);
}

QString TextFile::JoinAsDocument(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() + 2;
    QString document;
    document.reserve(size);
    for (const QString& line : lines) {
        document += line;
        document += QLatin1String("\r\n");
    }
    return document;
}

}  // namespace glyphoria
