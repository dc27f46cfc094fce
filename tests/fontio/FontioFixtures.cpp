// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "FontioFixtures.h"

#include <QFile>

#include <zlib.h>

namespace glyphoria_test {

// A BBX line gives width, height, then the offset of the lower left corner from the baseline
// origin. With 2 of the 8 rows below the baseline, "g" (2 4 0 -2) fills rows 4 to 7 and "'" (1 2 4
// 4) rows 0 and 1 of column 4. Bitmap rows are whole bytes with the leftmost pixel in the high
// bit, so 40 inks the second column. The folder writer's test counts on these positions and on the
// glyph order.
QByteArray FontioFixtures::TinyBdf() {
    return "STARTFONT 2.1\n"
           "FONT -test-Tiny-Medium-R-Normal--8-80-75-75-C-50-ISO10646-1\n"
           "SIZE 8 75 75\n"
           "FONTBOUNDINGBOX 5 8 0 -2\n"
           "STARTPROPERTIES 3\n"
           "FAMILY_NAME \"Tiny\"\n"
           "CHARSET_REGISTRY \"ISO10646\"\n"
           "CHARSET_ENCODING \"1\"\n"
           "ENDPROPERTIES\n"
           "CHARS 3\n"
           "STARTCHAR A\n"
           "ENCODING 65\n"
           "DWIDTH 5 0\n"
           "BBX 3 3 1 0\n"
           "BITMAP\n"
           "40\n"
           "A0\n"
           "E0\n"
           "ENDCHAR\n"
           "STARTCHAR g\n"
           "ENCODING 103\n"
           "DWIDTH 5 0\n"
           "BBX 2 4 0 -2\n"
           "BITMAP\n"
           "C0\n"
           "40\n"
           "40\n"
           "80\n"
           "ENDCHAR\n"
           "STARTCHAR quotesingle\n"
           "ENCODING 39\n"
           "DWIDTH 4 0\n"
           "BBX 1 2 4 4\n"
           "BITMAP\n"
           "80\n"
           "80\n"
           "ENDCHAR\n"
           "ENDFONT\n";
}

QByteArray FontioFixtures::TinyPsf2() {
    QByteArray bytes;
    const auto le32 = [&](quint32 v) {
        // Least significant byte first: 32 becomes 20 00 00 00.
        for (int i = 0; i < 4; ++i) bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    bytes.append("\x72\xB5\x4A\x86", 4);
    le32(0);   // version
    // The four magic bytes and seven 32-bit fields make 32 bytes, so the bitmaps start right after
    // the width.
    le32(32);  // header size
    le32(1);   // flags: a Unicode table
    le32(4);   // glyphs
    le32(6);   // bytes a glyph
    le32(6);   // height
    le32(4);   // width
    // Glyph 0: a frame; 1: a bar at the left; 2: a dot; 3: empty.
    bytes.append(
        QByteArray::fromHex("F09090909"
                            "0F0"));
    bytes.append(QByteArray::fromHex("808080808080"));
    bytes.append(QByteArray::fromHex("000020000000"));
    bytes.append(QByteArray::fromHex("000000000000"));
    bytes.append(QByteArray("\xD0\x96\xD0\xB6\xFF", 5));  // U+0416, U+0436
    bytes.append(QByteArray("B\xFF", 2));
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // letter e is one.
    bytes.append(
        QByteArray("\xFE"
                   "e\xCC\x81\xFF",
                   5));  // only a sequence: e + acute
    bytes.append(QByteArray(" \xFF", 2));
    return bytes;
}

QByteArray FontioFixtures::Gzip(const QByteArray& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits asks zlib for a gzip wrapper in place of its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound allows for the worst case, so the single Z_FINISH call has room for the whole
    // stream.
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Any non-zero pixel becomes "#", so two glyphs with the same shape in different colours give
// equal art.
QString FontioFixtures::Art(const glyphoria::GlyphSet& set, qsizetype glyph) {
    QStringList rows;
    for (int y = 0; y < set.Height(); ++y) {
        QString row;
        for (int x = 0; x < set.Width(); ++x) row += set.Pixel(glyph, x, y) != 0 ? u'#' : u'.';
        rows.append(row);
    }
    return rows.join(u'\n');
}

// Gives the first match in glyph order, or -1, which no glyph index can be.
qsizetype FontioFixtures::Find(const glyphoria::GlyphSet& set, char32_t c) {
    for (qsizetype g = 0; g < set.Size(); ++g) {
        if (set.Character(g) == c) return g;
    }
    return -1;
}

// A short write counts as a failure too; an existing file is emptied on opening.
bool FontioFixtures::WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace glyphoria_test
