// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The fuzz entries of the font import: BDF, PSF (gzipped or not), BMFont text
// and grid sheets. Each input must give a glyph set that makes a font folder
// reading back the same, or a failure of one line naming the file.
#include <QDir>
#include <QFile>
#include <QImage>

#include "FuzzEntries.h"
#include "fontio/BdfReader.h"
#include "fontio/BmFontReader.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fontio/InputFile.h"
#include "fontio/PictureInput.h"
#include "fontio/PsfReader.h"
#include "fontio/SheetReader.h"

namespace glyphoria {

namespace {

// The largest set run through the strip round trip; larger ones are only read.
constexpr qint64 kMostRoundTripPixels = qint64(1) << 20;

std::optional<QString> Violation(const QString& what) { return what; }

// A failure is one line that starts with the file's name.
std::optional<QString> CheckFailure(const Failure& failure, const QString& path) {
    if (!failure.WithPath().startsWith(path + QStringLiteral(": "))) {
        return Violation(QStringLiteral("a failure not naming the file: ") + failure.WithPath());
    }
    if (failure.WithPath().contains(u'\n'))
        return Violation(QStringLiteral("a failure of two lines"));
    return std::nullopt;
}

// The set's properties, and its way through a glyph strip and back.
std::optional<QString> CheckSet(const GlyphSet& set) {
    if (set.Width() < 1 || set.Height() < 1 || set.Width() > 4096 || set.Height() > 4096) {
        return Violation(QStringLiteral("a cell of %1 x %2").arg(set.Width()).arg(set.Height()));
    }
    QSet<char32_t> seen;
    for (qsizetype g = 0; g < set.Size(); ++g) {
        const char32_t c = set.Character(g);
        if (!GlyphSet::Drawable(c) || seen.contains(c)) {
            return Violation(QStringLiteral("character %1 in the set").arg(quint32(c), 0, 16));
        }
        seen.insert(c);
    }
    if (qint64(set.Size()) * set.Width() * set.Height() > kMostRoundTripPixels) return std::nullopt;
    FontRecord font;
    font.Charset = set.Text();
    font.GlyphWidth = qint16(set.Width());
    font.GlyphHeight = qint16(set.Height());
    font.Kind = set.Coloured ? kPicFont : kFntFont;
    font.KeyColor = FontFolderWriter::KeyFor(set);
    const PixelImage strip = FontFolderWriter::Strip(set, font.KeyColor, set.Size());
    const GlyphSet back = FontFolderReader::FromStrip(strip, font);
    if (back.Text() != set.Text()) return Violation(QStringLiteral("characters lost in the strip"));
    for (qsizetype g = 0; g < set.Size(); ++g) {
        for (int y = 0; y < set.Height(); ++y) {
            for (int x = 0; x < set.Width(); ++x) {
                if ((back.Pixel(g, x, y) != 0) != (set.Pixel(g, x, y) != 0)) {
                    return Violation(QStringLiteral("pixels lost in the strip"));
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> CheckRead(const Result<GlyphSet>& set, const QString& path) {
    return set ? CheckSet(set.Value()) : CheckFailure(set.Error(), path);
}

}  // namespace

std::optional<QString> FuzzEntries::Bdf(const QByteArray& bytes) {
    const QString path = QStringLiteral("fuzz.bdf");
    return CheckRead(BdfReader::Read(bytes, path, QStringLiteral("fuzz")), path);
}

std::optional<QString> FuzzEntries::Psf(const QByteArray& bytes) {
    const QString path = QStringLiteral("fuzz.psf");
    QByteArray font = bytes;
    if (bytes.startsWith("\x1F\x8B")) {
        Result<QByteArray> inflated = InputFile::Inflate(bytes, path);
        if (!inflated) return CheckFailure(inflated.Error(), path);
        font = std::move(inflated).Value();
    }
    return CheckRead(PsfReader::Read(font, path, QStringLiteral("fuzz")), path);
}

std::optional<QString> FuzzEntries::BmFont(const QByteArray& bytes) {
    // One page of every kind of pixel beside the text: where chars point.
    const QString folder = FontFolder();
    const QString page = folder + QStringLiteral("/page.png");
    if (!QFile::exists(page)) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                picture.setPixel(x, y, qRgba(x * 16, y * 16, 255, (x ^ y) * 16));
        }
        if (!picture.save(page)) return Violation(QStringLiteral("cannot write ") + page);
    }
    const QString path = folder + QStringLiteral("/fuzz.fnt");
    return CheckRead(BmFontReader::Read(bytes, path, folder, QStringLiteral("fuzz")), path);
}

std::optional<QString> FuzzEntries::Sheet(const QByteArray& bytes) {
    // Six bytes choose the cells, the rest is the picture file.
    if (bytes.size() < 6) return std::nullopt;
    SheetReader::Layout layout;
    layout.CellWidth = 1 + quint8(bytes[0]) % 32;
    layout.CellHeight = 1 + quint8(bytes[1]) % 32;
    layout.SpacingX = quint8(bytes[2]) % 4;
    layout.SpacingY = quint8(bytes[3]) % 4;
    layout.OffsetX = quint8(bytes[4]) % 8;
    layout.OffsetY = quint8(bytes[5]) % 8;
    layout.Characters = *SheetReader::Order(QStringLiteral("cp437"));
    const QString path = FontFolder() + QStringLiteral("/sheet.picture");
    if (!WriteFile(path, bytes.mid(6))) return Violation(QStringLiteral("cannot write ") + path);
    Result<PixelImage> picture = PictureInput::Load(path);
    if (!picture) return CheckFailure(picture.Error(), path);
    return CheckRead(SheetReader::Read(picture.Value(), layout, path), path);
}

}  // namespace glyphoria
