// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "SourceText.h"

#include <QFile>
#include <QStringDecoder>

#include "StripError.h"

namespace glyphoria {

// Reads text files into lines and prepares characters for checks and messages, so that the art
// reader and the strip maker can work with whole code points and name them in errors.
QStringList ReadSourceLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw StripError{path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString())};
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw StripError{path, 0, QStringLiteral("is not valid UTF-8 text")};
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();  // the line end of the last line starts no new line
    }
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    return lines;
}

QString ShowCharacter(char32_t character) {
    // The space counts as printable, so it needs the first test. The code has at least four hex
    // digits: 0x1F is shown as U+001F.
    if (character <= 0x20 || !QChar::isPrint(character)) {
        return QStringLiteral("U+%1")
            .arg(static_cast<uint>(character), 4, 16, QLatin1Char('0'))
            .toUpper();
    }
    return QLatin1Char('\'') + QString::fromUcs4(&character, 1) + QLatin1Char('\'');
}

std::u32string CodePoints(QStringView text) { return text.toString().toStdU32String(); }

}  // namespace glyphoria
