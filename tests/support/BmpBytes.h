// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QtEndian>

namespace glyphoria {

// A BMP file with a 40-byte header whose fields say what the test wants,
// followed by `dataBytes` zero bytes: lying files made to measure.
struct BmpBytes {
    qint32 width = 4;
    qint32 height = 4;
    quint16 bitsPerPixel = 24;
    quint32 compression = 0;
    quint32 declaredDataSize = 0;
    quint32 coloursUsed = 0;
    qint64 dataBytes = 48;
    qint64 declaredFileSize = -1;  // -1: the true size
    qint64 dataOffset = 54;

    QByteArray Bytes() const {
        QByteArray bytes(54 + dataBytes, '\0');
        char* d = bytes.data();
        d[0] = 'B';
        d[1] = 'M';
        qToLittleEndian<quint32>(declaredFileSize < 0 ? bytes.size() : declaredFileSize, d + 2);
        qToLittleEndian<quint32>(quint32(dataOffset), d + 10);
        qToLittleEndian<quint32>(40, d + 14);
        qToLittleEndian<qint32>(width, d + 18);
        qToLittleEndian<qint32>(height, d + 22);
        qToLittleEndian<quint16>(1, d + 26);
        qToLittleEndian<quint16>(bitsPerPixel, d + 28);
        qToLittleEndian<quint32>(compression, d + 30);
        qToLittleEndian<quint32>(declaredDataSize, d + 34);
        qToLittleEndian<quint32>(coloursUsed, d + 46);
        return bytes;
    }
};

}  // namespace glyphoria
