// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/GlyphSet.h"

#include <QChar>
#include <QRegularExpression>
#include <QStringList>

namespace glyphoria {

// Stores a font's pixels as one-byte colour indexes until the colours outgrow the 256 entries,
// then moves them all to full colours for good. Add() and RemoveLast() keep the character list,
// the lookup by character and whichever pixel store is in use in step, so the cell at index n
// starts at pixel n * width * height in either store. SetNewColour() is the slow path of
// SetPixel() and the place where the move happens.
bool GlyphSet::Drawable(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c == U' ') return false;
    return QChar::category(c) != QChar::Other_Control;
}

// Add() does not test this limit itself, so callers ask here first. With 8 x 16 cells of 128
// pixels, 67108864 / 128 = 524288 cells fit and the next one is refused.
bool GlyphSet::HasRoomForOneMore() const {
    return (qint64(Size()) + 1) * width_ * height_ <= kMaxPixels;
}

qsizetype GlyphSet::Add(char32_t c) {
    if (!Drawable(c) || seen_.contains(c)) return -1;
    // Size() still counts without the new character here, which makes it the new cell's index;
    // after the push_back it would be one too high.
    seen_.insert(c, Size());
    characters_.push_back(c);
    const size_t cell = size_t(width_) * size_t(height_);
    if (Indexed()) {
        indexes_.resize(indexes_.size() + cell, 0);
    } else {
        wide_.resize(wide_.size() + cell, 0);
    }
    return Size() - 1;
}

void GlyphSet::RemoveLast() {
    if (characters_.empty()) return;
    // The lookup entry goes first, while back() still names the character.
    seen_.remove(characters_.back());
    characters_.pop_back();
    const size_t cell = size_t(width_) * size_t(height_);
    if (Indexed()) {
        indexes_.resize(indexes_.size() - cell);
    } else {
        wide_.resize(wide_.size() - cell);
    }
}

void GlyphSet::SetNewColour(size_t at, Rgb pixel) {
    const auto known = indexOf_.constFind(pixel);
    // The background is index 0 but has no entry in indexOf_, so it is tested apart from the known
    // colours.
    if (pixel == 0 || known != indexOf_.constEnd()) {
        lastIndex_ = pixel == 0 ? 0 : *known;
        indexes_[at] = lastIndex_;
        return;
    }
    if (qsizetype(colours_.size()) < kMaxIndexed) {
        // The size before the push_back is the new colour's index, at most 255, so it fits the
        // byte.
        lastIndex_ = quint8(colours_.size());
        colours_.push_back(pixel);
        indexOf_.insert(pixel, lastIndex_);
        indexes_[at] = lastIndex_;
        return;
    }
    // One colour too many for a byte: every pixel keeps its colour from now on.
    wide_.reserve(indexes_.size());
    // Each index is looked up while colours_ still holds the old palette; the pixel being set gets
    // its own colour last.
    for (const quint8 index : indexes_) wide_.push_back(colours_[index]);
    indexed_ = false;
    indexes_ = {};
    colours_ = {0};
    indexOf_.clear();
    lastIndex_ = 0;
    wide_[at] = pixel;
}

bool GlyphSet::IsBlank(qsizetype glyph) const {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (Pixel(glyph, x, y) != 0) return false;
        }
    }
    return true;
}

QString GlyphSet::DefaultName(const FontShape& shape, const QString& fallback, int size) {
    static const QStringList kPlainWeights = {QStringLiteral("medium"), QStringLiteral("regular"),
                                              QStringLiteral("normal"), QStringLiteral("book")};
    static const QHash<QString, QString> kSlants = {
        {QStringLiteral("I"), QStringLiteral("Italic")},
        {QStringLiteral("O"), QStringLiteral("Oblique")},
        {QStringLiteral("RI"), QStringLiteral("Reverse Italic")},
        {QStringLiteral("RO"), QStringLiteral("Reverse Oblique")}};
    const QString family = shape.Family.trimmed();
    QStringList words{family.isEmpty() ? fallback : family};
    const QString weight = shape.Weight.trimmed();
    // A weight the family already names is not repeated: "Sans Bold" with weight "Bold" stays
    // "Sans Bold".
    if (!weight.isEmpty() && !kPlainWeights.contains(weight.toLower()) &&
        !words[0].contains(weight, Qt::CaseInsensitive))
        words.append(weight);
    // A slant missing from the table, such as "R", yields an empty string and adds no word.
    const QString slant = kSlants.value(shape.Slant.trimmed().toUpper());
    if (!slant.isEmpty() && !words[0].contains(slant, Qt::CaseInsensitive)) words.append(slant);
    const QString sized = QString::number(shape.PixelSize > 0 ? shape.PixelSize : size);
    // A name that already ends with a size ("Fixed 16", "Fixed 8x16") gets no second one.
    static const QRegularExpression kSizeAtEnd(QStringLiteral("(^|[ _-])[0-9]+(x[0-9]+)?$"));
    if (!words.join(u' ').contains(kSizeAtEnd)) words.append(sized);
    return words.join(u' ');
}

QString GlyphSet::Text() const {
    QString text;
    text.reserve(Size());
    for (char32_t c : characters_) text += QChar::fromUcs4(c);
    return text;
}

}  // namespace glyphoria
