// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "FuzzEntries.h"

#include <QDir>
#include <QFile>

#include "base/NumberText.h"
#include "base/TextFile.h"
#include "fonts/FontLoader.h"
#include "render/TextRenderer.h"

namespace glyphoria {

namespace {

const QString kFontName = QStringLiteral("fuzzed");

// Reads the settings prefix of a strip input, zero past its end.
class Bytes {
public:
    explicit Bytes(const QByteArray& bytes) : bytes_(bytes) {}
    quint8 U8() {
        const qsizetype at = at_++;
        return at < bytes_.size() ? quint8(bytes_[at]) : quint8(0);
    }
    // Read in this order whatever the compiler, so that saved inputs mean the
    // same settings in every build.
    qint16 I16() {
        const int low = U8();
        const int high = U8();
        return qint16(low | (high << 8));
    }
    Colour Rgb() {
        const int red = U8();
        const int green = U8();
        const int blue = U8();
        return RgbColour(red, green, blue);
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

std::optional<QString> Violation(const QString& what) { return what; }

bool NamesFile(const Failure& failure, const QString& path) {
    return failure.Code != 0 && failure.Description.contains(path);
}

}  // namespace

FuzzEntries::FuzzEntries() { QDir(fonts_.path()).mkdir(kFontName); }

QString FuzzEntries::FontFolder() const { return fonts_.path() + u'/' + kFontName; }

bool FuzzEntries::WriteFile(const QString& path, const QByteArray& bytes) const {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

std::optional<QString> FuzzEntries::Descriptor(const QByteArray& bytes) {
    const QString path = FontFolder() + QStringLiteral("/font.dat");
    if (!WriteFile(path, bytes)) return Violation(QStringLiteral("cannot write ") + path);
    const Result<FontRecord> font = FontLoader::ReadFontDescriptor(fonts_.path(), kFontName);
    if (!font) {
        if (!NamesFile(font.Error(), path)) {
            return Violation(QStringLiteral("failure does not name the file: ") +
                             font.Error().Description);
        }
        return std::nullopt;
    }
    if (font.Value().Name != kFontName ||
        font.Value().BitmapPath != FontFolder() + QStringLiteral("/font.bmp")) {
        return Violation(QStringLiteral("font record names another font: ") +
                         font.Value().BitmapPath);
    }
    return std::nullopt;
}

std::optional<QString> FuzzEntries::TextFile(const QByteArray& bytes) {
    const QString text = glyphoria::TextFile::Decode(bytes);
    if (!bytes.isEmpty() && text.isEmpty())
        return Violation(QStringLiteral("bytes decoded to nothing"));
    const QStringList lines = glyphoria::TextFile::SplitLines(text);
    QString joined;
    for (const QString& line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n')) {
            return Violation(QStringLiteral("a line holds a line end"));
        }
        joined += line;
    }
    QString withoutEnds = text;
    withoutEnds.remove(u'\r').remove(u'\n');
    if (joined != withoutEnds) return Violation(QStringLiteral("lines lost or gained characters"));
    return std::nullopt;
}

std::optional<QString> FuzzEntries::Strip(const QByteArray& bytes) {
    Bytes settingsBytes(bytes);
    FontRecord font;
    font.Name = kFontName;
    font.BitmapPath = FontFolder() + QStringLiteral("/font.bmp");
    font.GlyphWidth = settingsBytes.I16();
    font.GlyphHeight = settingsBytes.I16();
    const quint8 flags = settingsBytes.U8();
    font.Kind = (flags & 1) ? kFntFont : kPicFont;
    font.CompareMode = (flags & 2) ? kTextCompare : kBinaryCompare;
    font.KeyColor = (flags & 4) ? kNoColour : settingsBytes.Rgb();
    RenderSettings settings;
    settings.NoIndents = (flags & 8) != 0;
    settings.ForeColor = settingsBytes.Rgb();
    settings.BackColor = settingsBytes.Rgb();
    settings.LineGap = settingsBytes.I16();
    settings.CharGap = settingsBytes.I16();
    settings.LeftField = settingsBytes.I16();
    settings.UpperField = settingsBytes.I16();
    settings.Zoom = settingsBytes.I16();
    const QByteArray prefix = bytes.left(kStripSettingsBytes);
    font.Charset = QString::fromLatin1(prefix.mid(24, 4)) + QStringLiteral("ABCDabcd");
    const QString text =
        QString::fromLatin1(prefix.mid(28, 4)) + QStringLiteral("ABC\r\nDabc\r\n\r\nxA");

    if (!WriteFile(font.BitmapPath, bytes.mid(kStripSettingsBytes))) {
        return Violation(QStringLiteral("cannot write ") + font.BitmapPath);
    }
    RenderSurfaces surfaces;
    const std::optional<Failure> failure = RenderText(text, font, settings, surfaces);
    if (failure && !NamesFile(*failure, font.BitmapPath)) {
        return Violation(QStringLiteral("failure does not name the strip: ") +
                         failure->Description);
    }
    if (surfaces.Picture2.ScaleWidth() != RenderSurfaces::kOutputWidth ||
        surfaces.Picture2.ScaleHeight() != RenderSurfaces::kOutputHeight) {
        return Violation(QStringLiteral("the output picture changed its size"));
    }
    return std::nullopt;
}

std::optional<QString> FuzzEntries::Number(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    const Result<qint16> value = NumberText::ToInt16(text);
    const Result<qint16> padded =
        NumberText::ToInt16(QStringLiteral(" \t") + text + QStringLiteral("\t "));
    if (value.Ok() != padded.Ok() || (value.Ok() && value.Value() != padded.Value())) {
        return Violation(QStringLiteral("blanks around the text changed its value"));
    }
    if (!value) {
        const int code = value.Error().Code;
        if (code != kTypeMismatch && code != kOverflow)
            return Violation(QStringLiteral("unexpected code"));
        if (value.Error().Description.isEmpty())
            return Violation(QStringLiteral("failure without a reason"));
        return std::nullopt;
    }
    const QString decimal = QString::number(value.Value());
    const Result<qint16> again = NumberText::ToInt16(decimal);
    if (!again || again.Value() != value.Value()) {
        return Violation(
            QStringLiteral("%1 does not convert back from \"%2\"").arg(value.Value()).arg(decimal));
    }
    return std::nullopt;
}

}  // namespace glyphoria
