// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/PsfReader.h"

#include <optional>
#include <vector>

#include <QStringDecoder>

#include "fontio/CodePage437.h"
#include "fontio/GlyphPlacement.h"
#include "fontio/InputFile.h"

namespace glyphoria {

namespace {

// Turns a console font in PSF version 1 or 2 into a GlyphSet. ReadHeader() brings both header
// forms into one PsfLayout, CheckRoom() makes sure the bitmaps lie within the file, and then
// ReadTable() or, without a table, code page 437 says which characters each glyph draws. Read()
// gives each glyph that has a character still free one cell, and records its further characters as
// aliases. The order matters: ReadTable() and Draw() compute positions from the layout and rely on
// the checks made before them. Failures name the byte offset at fault.
constexpr uchar kPsf1Magic[] = {0x36, 0x04};
constexpr uchar kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr int kPsf1HeaderBytes = 4;
constexpr int kPsf2HeaderBytes = 32;
// As many glyphs as Unicode has code points; the cap also bounds the list ReadTable() allocates
// with one entry a glyph.
constexpr quint32 kMaxGlyphs = 0x110000;
constexpr quint32 kMaxSide = 4096;

// What the rest of the reader needs from either header. Wide is set for every version 1 file,
// table or not, so CheckRoom() also uses it to tell the versions apart.
struct PsfLayout {
    quint32 Glyphs = 0;
    quint32 Width = 0;
    quint32 Height = 0;
    quint32 GlyphBytes = 0;
    qint64 GlyphsAt = 0;  // offset of the first glyph
    bool HasTable = false;
    bool Wide = false;  // version 1 table: 16-bit entries; version 2: UTF-8
};

// Reads four bytes, lowest first, without a bounds check: the caller makes sure that at + 4 lies
// within the bytes.
quint32 Le32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The size is compared first, so a file shorter than the magic is no match and is not read past
// its end.
bool StartsWith(const QByteArray& bytes, const uchar* magic, qsizetype size) {
    return bytes.size() >= size && std::equal(magic, magic + size, bytes.constData(),
                                              [](uchar a, char b) { return a == uchar(b); });
}

PsfLayout Version1Header(const QByteArray& bytes) {
    PsfLayout layout;
    const uchar mode = uchar(bytes[2]);
    // Bit 0 of the mode doubles the glyph count; either of the next two bits announces a table.
    layout.Glyphs = (mode & 0x01) ? 512 : 256;
    layout.Width = 8;
    layout.Height = uchar(bytes[3]);
    // At a fixed width of 8 a row is one byte, so a glyph has as many bytes as rows.
    layout.GlyphBytes = layout.Height;
    layout.GlyphsAt = kPsf1HeaderBytes;
    layout.HasTable = (mode & 0x06) != 0;
    layout.Wide = true;
    return layout;
}

// Needs all 32 header bytes, the last field being read from bytes 28 to 31; ReadHeader() checks
// that first.
PsfLayout Version2Header(const QByteArray& bytes) {
    PsfLayout layout;
    layout.HasTable = (Le32(bytes, 12) & 1) != 0;
    layout.Glyphs = Le32(bytes, 16);
    layout.GlyphBytes = Le32(bytes, 20);
    layout.Height = Le32(bytes, 24);
    layout.Width = Le32(bytes, 28);
    // The glyphs start where the header says it ends, so a header longer than 32 bytes is stepped
    // over.
    layout.GlyphsAt = Le32(bytes, 8);
    return layout;
}

// Glyphs of a size a font can have, stored in the bytes the header gives
// each; `sizeAt` is where the header states the size.
[[nodiscard]] std::optional<Failure> CheckGlyphSize(const PsfLayout& layout, qint64 sizeAt,
                                                    const QString& path) {
    // Bounding the sides first keeps the row arithmetic below from wrapping.
    if (layout.Width == 0 || layout.Height == 0 || layout.Width > kMaxSide ||
        layout.Height > kMaxSide) {
        return InputFile::AtOffset(
            path, sizeAt,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "glyphs of %1 x %2 pixels"),
                   {layout.Width, layout.Height}));
    }
    // Rows are padded to whole bytes: 12 x 24 pixels need 24 * 2 = 48 bytes. A version 1 layout
    // meets this by construction, so the offset 20 in the failure is the version 2 field.
    if (qint64(layout.GlyphBytes) != qint64(layout.Height) * ((layout.Width + 7) / 8)) {
        return InputFile::AtOffset(
            path, 20,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "%1 bytes a glyph cannot hold %2 x %3 pixels"),
                   {layout.GlyphBytes, layout.Width, layout.Height}));
    }
    return std::nullopt;
}

Result<PsfLayout> ReadHeader(const QByteArray& bytes, const QString& path) {
    // Whatever lacks the version 1 magic is read as version 2; the version 2 magic is tested in
    // Recognises(), not here.
    const bool version1 = StartsWith(bytes, kPsf1Magic, 2);
    const int headerBytes = version1 ? kPsf1HeaderBytes : kPsf2HeaderBytes;
    if (bytes.size() < headerBytes) {
        return InputFile::AtOffset(
            path, bytes.size(),
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the header is cut short"), {}));
    }
    const PsfLayout layout = version1 ? Version1Header(bytes) : Version2Header(bytes);
    // Keeps the count of bytes after the header, which CheckRoom() works with, from going
    // negative. Version 1 has its glyphs at a fixed offset that the length check above covers.
    if (!version1 && (layout.GlyphsAt < kPsf2HeaderBytes || layout.GlyphsAt > bytes.size())) {
        return InputFile::AtOffset(
            path, 8,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "a header size of %1 bytes"),
                   {layout.GlyphsAt}));
    }
    if (auto failure = CheckGlyphSize(layout, version1 ? 3 : 24, path)) return *failure;
    return layout;
}

[[nodiscard]] std::optional<Failure> CheckRoom(const PsfLayout& layout, const QByteArray& bytes,
                                               const QString& path) {
    // A glyph has at most 4096 * 512 bytes by now, so even the largest 32-bit glyph count stays
    // far within 64 bits.
    const qint64 needed = qint64(layout.Glyphs) * layout.GlyphBytes;
    if (layout.Glyphs == 0 || layout.Glyphs > kMaxGlyphs ||
        needed > bytes.size() - layout.GlyphsAt) {
        return InputFile::AtOffset(
            path, layout.Wide ? 2 : 16,
            Reason(QT_TRANSLATE_NOOP(
                       "glyphoria::Reason",
                       "the header promises %1 glyphs of %2 bytes; the file holds %3 bytes "
                       "after its header"),
                   {layout.Glyphs, layout.GlyphBytes, bytes.size() - layout.GlyphsAt}));
    }
    return std::nullopt;
}

// Decodes one UTF-8 character at `at`, moving past it; nothing when malformed.
std::optional<char32_t> NextUtf8(const QByteArray& bytes, qsizetype& at) {
    const uchar lead = uchar(bytes[at]);
    // The lead byte's high bits give the number of bytes that follow: 0xE2 >> 4 is 14, so two
    // more. A continuation byte such as 0x80 matches no case and is malformed.
    const int extra = lead < 0x80         ? 0
                      : (lead >> 5) == 6  ? 1
                      : (lead >> 4) == 14 ? 2
                      : (lead >> 3) == 30 ? 3
                                          : -1;
    // The last byte of the character must lie within the file; on this failure `at` has not moved.
    if (extra < 0 || at + extra >= bytes.size()) return std::nullopt;
    // U+FEFF is a character of the table like any other, not a byte-order mark.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(QByteArrayView(bytes.constData() + at, extra + 1));
    at += extra + 1;
    // Converting to code points joins surrogate pairs, so a four-byte character counts as one
    // point, not two.
    const QList<uint> points = text.toUcs4();
    if (utf8.hasError() || points.size() != 1) return std::nullopt;
    return char32_t(points[0]);
}

// The characters the table gives each glyph, sequences of several aside.
Result<std::vector<std::vector<char32_t>>> ReadTable(const PsfLayout& layout,
                                                     const QByteArray& bytes, const QString& path) {
    std::vector<std::vector<char32_t>> characters(layout.Glyphs);
    // The table follows the last glyph directly; CheckRoom() has shown that this offset is not
    // past the file's end.
    qsizetype at = qsizetype(layout.GlyphsAt + qint64(layout.Glyphs) * layout.GlyphBytes);
    for (quint32 glyph = 0; glyph < layout.Glyphs; ++glyph) {
        bool inSequence = false;
        for (;;) {
            const qsizetype step = layout.Wide ? 2 : 1;
            // Each glyph's entry needs its end mark, even an empty one, so a table that stops
            // early is a failure.
            if (at + step > bytes.size()) {
                return InputFile::AtOffset(
                    path, at,
                    Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                             "the Unicode table ends in the entry of glyph %1"),
                           {glyph}));
            }
            const quint32 value = layout.Wide
                                      ? quint32(uchar(bytes[at])) | uchar(bytes[at + 1]) << 8
                                      : uchar(bytes[at]);
            const quint32 end = layout.Wide ? 0xFFFF : 0xFF;
            const quint32 sequence = layout.Wide ? 0xFFFE : 0xFE;
            if (value == end) {
                at += step;
                break;
            }
            // From the first mark to the end of the entry everything belongs to sequences. The
            // 16-bit entry 0041 0391 FFFE 0041 030A FFFF gives the glyph U+0041 and U+0391 and
            // drops the rest.
            if (value == sequence) {
                inSequence = true;
                at += step;
                continue;
            }
            std::optional<char32_t> c;
            if (layout.Wide) {
                c = char32_t(value);
                at += step;
            } else {
                const qsizetype from = at;
                // Characters inside a sequence are decoded too, since their length is needed to
                // step over them; a malformed one there also fails the file. The call may move
                // `at` before it fails, hence the offset kept above.
                c = NextUtf8(bytes, at);
                if (!c)
                    return InputFile::AtOffset(
                        path, from,
                        Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                 "malformed UTF-8 in the Unicode table"),
                               {}));
            }
            if (!inSequence) characters[glyph].push_back(*c);
        }
    }
    return characters;
}

// Sets ink only and leaves clear bits alone, so it expects the blank cell Add() has just made.
void Draw(const PsfLayout& layout, const QByteArray& bytes, quint32 glyph, qsizetype index,
          GlyphSet& set) {
    const quint32 rowBytes = (layout.Width + 7) / 8;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + layout.GlyphsAt +
                       qint64(glyph) * layout.GlyphBytes;
    for (quint32 y = 0; y < layout.Height; ++y) {
        const uchar* row = data + y * rowBytes;
        for (quint32 x = 0; x < layout.Width; ++x) {
            // The highest bit is the leftmost pixel: x = 10 tests bit 0x80 >> 2 = 0x20 of the
            // row's second byte.
            if (row[x / 8] & (0x80 >> (x % 8))) set.SetPixel(index, int(x), int(y), 0xFFFFFFFFu);
        }
    }
}

}  // namespace

bool PsfReader::Recognises(const QByteArray& bytes) {
    return StartsWith(bytes, kPsf1Magic, 2) || StartsWith(bytes, kPsf2Magic, 4);
}

Result<GlyphSet> PsfReader::Read(const QByteArray& bytes, const QString& path,
                                 const QString& name) {
    Result<PsfLayout> header = ReadHeader(bytes, path);
    if (!header) return header.Error();
    const PsfLayout& layout = header.Value();
    if (auto failure = CheckRoom(layout, bytes, path)) return *failure;
    std::vector<std::vector<char32_t>> characters;
    if (layout.HasTable) {
        Result<std::vector<std::vector<char32_t>>> table = ReadTable(layout, bytes, path);
        if (!table) return table.Error();
        characters = std::move(table).Value();
    } else {
        // Code page 437 has 256 characters, so in a font of 512 glyphs without a table the upper
        // half gets no characters and no cells.
        for (quint32 glyph = 0; glyph < layout.Glyphs && glyph < 256; ++glyph) {
            characters.push_back({CodePage437::Character(int(glyph))});
        }
    }
    GlyphSet set(int(layout.Width), int(layout.Height));
    set.Name = name;
    // The first character of a glyph's entry that no earlier glyph drew gets
    // the cell; the others are drawn with it.
    for (quint32 glyph = 0; glyph < characters.size(); ++glyph) {
        // Stays -1 when the entry is empty or its characters are all taken or not drawable; the
        // glyph's bitmap is then left out.
        qsizetype cell = -1;
        for (const char32_t c : characters[glyph]) {
            if (!GlyphSet::Drawable(c) || set.Contains(c) || set.Shape.Aliases.contains(c))
                continue;
            // With an entry of U+0041 and U+0391, both free, U+0041 gets the cell and U+0391
            // becomes its alias.
            if (cell >= 0) {
                set.Shape.Aliases.insert(c, set.Character(cell));
                continue;
            }
            if (!set.HasRoomForOneMore()) {
                return InputFile::AtOffset(
                    path, layout.GlyphsAt + qint64(glyph) * layout.GlyphBytes,
                    Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                             "more glyphs than one font can hold"),
                           {}));
            }
            // Cannot be -1 here, as the tests above have ruled out a character that is not
            // drawable or already has a cell.
            cell = set.Add(c);
            Draw(layout, bytes, glyph, cell, set);
        }
    }
    // A console font is a grid of cells; its baseline is where its letters stand.
    const int baseline = GlyphPlacement::Baseline(set);
    // Set only after Baseline() has run: it prefers a font's metrics to its ink, and here the ink
    // has to decide. Ascent and descent add up to the cell height, so a baseline at 12 in 16 rows
    // leaves a descent of 4.
    set.Shape.HasMetrics = true;
    set.Shape.Ascent = baseline;
    set.Shape.Descent = set.Height() - baseline;
    set.Shape.Common = {set.Width(), 0, baseline};
    return set;
}

}  // namespace glyphoria
