// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "base/NativePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include "base/TextFile.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace glyphoria {

namespace {

// Converts file names between the system's bytes and QString, keeping the bytes that are no UTF-8.
// FromBytes decodes the valid stretches and holds each other byte as a lone low surrogate; ToBytes
// turns those back. HoldsRawBytes recognises them by the same test as ToBytes, and Shown uses both
// to make readable text, while Exists asks the system with the restored bytes. There is no shared
// state, only the mapping between held characters and bytes 0x80 to 0xFF, which both directions
// must keep alike.
constexpr char16_t kFirstHeld = 0xDC80;
constexpr char16_t kLastHeld = 0xDCFF;

bool IsHeldByte(QChar c) { return c.unicode() >= kFirstHeld && c.unicode() <= kLastHeld; }

// The length of the valid UTF-8 sequence at bytes[at], or 0.
qsizetype Utf8SequenceAt(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    // ASCII ends here, so a byte for which this gives 0 is at least 0x80, as the arithmetic in
    // FromBytes needs.
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF) return 0;
    // Letting an encoded surrogate through would put a lone surrogate in the path that ToBytes
    // could mistake for a held byte or for half of a pair.
    if (value >= 0xD800 && value <= 0xDFFF) return 0;
    return length;
}

}  // namespace

QString NativePath::FromBytes(const QByteArray& bytes) {
    QString path;
    path.reserve(bytes.size());
    qsizetype run = 0;  // start of the valid UTF-8 not yet decoded
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = Utf8SequenceAt(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        path += QString::fromUtf8(bytes.constData() + run, at - run);
        // Byte 0xE9 is held as 0xDC80 + 0x69 = U+DCE9. Only this one byte is given up; the search
        // resumes at the next, which may begin a valid sequence.
        path += QChar(char16_t(kFirstHeld + (static_cast<unsigned char>(bytes[at]) - 0x80)));
        run = ++at;
    }
    path += QString::fromUtf8(bytes.constData() + run, at - run);
    return path;
}

QByteArray NativePath::ToBytes(QStringView path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        // A low surrogate after a high one is half of an ordinary character: U+1F480 is D83D DC80,
        // and its second half must not become byte 0x80.
        if (!IsHeldByte(path[i]) || (i > 0 && path[i - 1].isHighSurrogate())) continue;
        bytes += path.sliced(run, i - run).toUtf8();
        bytes += char(0x80 + (path[i].unicode() - kFirstHeld));
        run = i + 1;
    }
    bytes += path.sliced(run).toUtf8();
    return bytes;
}

bool NativePath::HoldsRawBytes(QStringView path) {
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (IsHeldByte(path[i]) && (i == 0 || !path[i - 1].isHighSurrogate())) return true;
    }
    return false;
}

QString NativePath::Shown(QStringView path) {
    if (!HoldsRawBytes(path)) return path.toString();
    QStringList parts;
    for (QStringView part : path.split(u'/')) {
        // Decoding part by part leaves a valid UTF-8 folder name as it is when only the file name
        // holds raw bytes.
        parts.append(HoldsRawBytes(part) ? TextFile::Decode(ToBytes(part)) : part.toString());
    }
    return parts.join(u'/');
}

QString NativePath::Escaped(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            shown += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

QStringList NativePath::Arguments(int argc, char** argv) {
#ifdef Q_OS_UNIX
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(FromBytes(QByteArray(argv[i])));
    return arguments;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments();
#endif
}

bool NativePath::Exists(QStringView path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    // lstat looks at the link itself, so a dangling one counts as existing.
    return ::lstat(ToBytes(path).constData(), &info) == 0;
#else
    const QFileInfo info(path.toString());
    // exists() follows a link to its target, hence the second question for dangling links.
    return info.exists() || info.isSymLink();
#endif
}

}  // namespace glyphoria
