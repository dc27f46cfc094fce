// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "base/Result.h"

class QStringDecoder;

namespace glyphoria {

// Turns a font's character codes into Unicode by the character set its file
// names (a BDF font's CHARSET_REGISTRY and CHARSET_ENCODING), through Qt's
// text codecs: ISO10646 codes are Unicode already; ISO8859-n, KOI8-R,
// Microsoft and IBM code pages and the two-byte East Asian sets are decoded;
// PT154 and ISO8859-16, which Qt lacks, by tables of our own; ISO646 (its
// international reference version) as ASCII. A font-specific set (a
// symbol font such as Adobe-FontSpecific) maps to no Unicode characters of
// its own: its codes are taken as they are, so that "a" draws the glyph the
// font keeps at 0x61 (Symbol's alpha), as such fonts were always typed.
class CharsetDecoder {
public:
    // Fails for a character set Qt has no codec for, naming it.
    static Result<CharsetDecoder> For(const QString& registry, const QString& encoding);

    // The character of a code, or nothing for a code the set does not define.
    std::optional<char32_t> Decode(qint64 code) const;

    CharsetDecoder(CharsetDecoder&&) noexcept;
    CharsetDecoder& operator=(CharsetDecoder&&) noexcept;
    ~CharsetDecoder();

private:
    CharsetDecoder() = default;

    std::unique_ptr<QStringDecoder> codec_;  // none: the codes are Unicode
    char32_t (*table_)(int) = nullptr;       // an 8-bit set of our own instead
    quint32 highBits_ = 0;                   // added to two-byte codes (EUC forms)
};

}  // namespace glyphoria
