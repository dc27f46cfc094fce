// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/CharsetDecoder.h"

#include <QByteArray>
#include <QList>
#include <QStringDecoder>

#include "fontio/EightBitCodePages.h"

namespace glyphoria {

namespace {

// Settles once how a font's codes become Unicode, then converts them one at a time. For leaves the
// decoder plain, gives it a table, or tries the candidates in order and keeps the first valid Qt
// codec with the high bits its codes need. Decode asks in the same terms: the table first, then
// the lack of a codec, which means the code is the character itself, and last the codec, fed with
// one or two bytes.
struct CodecChoice {
    QByteArray Name;
    quint32 HighBits = 0;
};

// The codec names Qt may know a registry by; the first valid one is used.
QList<CodecChoice> CandidatesFor(const QString& registry, const QString& encoding) {
    const QByteArray reg = registry.toUpper().toLatin1();
    const QByteArray enc = encoding.toUpper().toLatin1();
    // The 94 x 94 sets are coded in their GL form; EUC is the same plus 0x8080.
    if (reg.startsWith("JISX0208")) return {{"EUC-JP", 0x8080}};
    if (reg.startsWith("GB2312")) return {{"GB2312", 0x8080}};
    if (reg.startsWith("KSC5601")) return {{"EUC-KR", 0x8080}};
    if (reg == "MICROSOFT" && enc.startsWith("CP")) return {{"windows-" + enc.mid(2)}};
    if (reg == "IBM" && enc.startsWith("CP")) return {{"IBM" + enc.mid(2)}};
    if (reg == "ISO8859") return {{"ISO-8859-" + enc}};
    if (reg.startsWith("ISO646")) return {{"US-ASCII"}};  // its IRV is ASCII
    // KOI8 with R is tried as "KOI8-R", then "KOI8R"; a registry such as CP1251 also gets
    // "windows-1251" as its last choice.
    QList<CodecChoice> choices{{reg + '-' + enc}, {reg + enc}};
    if (reg.startsWith("CP")) choices.append({"windows-" + reg.mid(2)});
    return choices;
}

}  // namespace

CharsetDecoder::CharsetDecoder(CharsetDecoder&&) noexcept = default;
CharsetDecoder& CharsetDecoder::operator=(CharsetDecoder&&) noexcept = default;
CharsetDecoder::~CharsetDecoder() = default;

Result<CharsetDecoder> CharsetDecoder::For(const QString& registry, const QString& encoding) {
    CharsetDecoder decoder;
    const QString reg = registry.toUpper();
    const QString enc = encoding.toUpper();
    if (reg.isEmpty() || reg == u"ISO10646") return decoder;
    if (reg == u"FONTSPECIFIC" || enc == u"FONTSPECIFIC") return decoder;
    if (reg == u"PT154" || enc == u"PT154") {
        decoder.table_ = &EightBitCodePages::Pt154;
        return decoder;
    }
    if (reg == u"ISO8859" && enc == u"16") {
        decoder.table_ = &EightBitCodePages::Iso8859_16;
        return decoder;
    }
    for (const CodecChoice& choice : CandidatesFor(registry, encoding)) {
        auto codec = std::make_unique<QStringDecoder>(choice.Name.constData(),
                                                      QStringDecoder::Flag::Stateless);
        if (!codec->isValid()) continue;
        decoder.codec_ = std::move(codec);
        decoder.highBits_ = choice.HighBits;
        return decoder;
    }
    return Failure{
        kInvalidArgument,
        Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the character set \"%1-%2\" is not known"),
               {registry, encoding})};
}

std::optional<char32_t> CharsetDecoder::Decode(qint64 code) const {
    if (code < 0) return std::nullopt;
    if (table_) {
        if (code > 0xFF) return std::nullopt;
        return table_(int(code));
    }
    if (!codec_) {
        if (code > 0x10FFFF) return std::nullopt;
        return char32_t(code);
    }
    if (code > 0xFFFF) return std::nullopt;
    QByteArray bytes;
    // The high byte goes first. The JIS code 0x3021 becomes 0xB0A1 and is sent as B0 A1. With high
    // bits set, even a code below 0x100 is sent as two bytes.
    if (code > 0xFF || highBits_ != 0) {
        const quint32 value = quint32(code) | highBits_;
        bytes.append(char(value >> 8)).append(char(value & 0xFF));
    } else {
        bytes.append(char(code));
    }
    QStringDecoder& codec = *codec_;
    const QString text = codec.decode(bytes);
    // The decoder changes state though Decode is const, so calls on one object must not overlap.
    // Without the reset, the error of one bad code would still be reported for the next good one.
    if (codec.hasError()) {
        codec.resetState();
        return std::nullopt;
    }
    const QList<uint> points = text.toUcs4();
    // A cell stands for one character, so a code that decodes to none or to several is refused.
    if (points.size() != 1 || points[0] == QChar::ReplacementCharacter) return std::nullopt;
    return char32_t(points[0]);
}

}  // namespace glyphoria
