#include "TextLayout.h"

#include <algorithm>
#include <array>

#include <QHash>

namespace {

// Characters are whole code points: a character outside the basic plane
// counts once, in the text and in the character set alike.
template <typename Visit>
void ForEachCodePoint(QStringView text, Visit visit) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        visit(c);
    }
}

// The first cell of each character of the set. With text comparison letters
// are matched by their case-folded form, so "a" finds "A" and "ё" finds "Ё".
class GlyphLookup {
public:
    GlyphLookup(QStringView charset, bool ignoreCase) : ignoreCase_(ignoreCase) {
        small_.fill(-1);
        qint32 index = 0;
        ForEachCodePoint(charset, [&](char32_t c) {
            const char32_t key = Key(c);
            if (key < small_.size()) {
                if (small_[key] < 0) small_[key] = index;
            } else {
                if (!other_.contains(key)) other_.insert(key, index);
            }
            ++index;
        });
    }

    qint32 Find(char32_t c) const {
        const char32_t key = Key(c);
        if (key < small_.size()) return small_[key];
        return other_.value(key, -1);
    }

private:
    char32_t Key(char32_t c) const { return ignoreCase_ ? QChar::toCaseFolded(c) : c; }

    bool ignoreCase_;
    std::array<qint32, 0x500> small_{};  // Latin and Cyrillic, the common case
    QHash<char32_t, qint32> other_;
};

}  // namespace

TextLayout TextLayout::Build(QStringView text, const FontRecord& font,
                             const RenderSettings& settings) {
    TextLayout layout;
    layout.glyphWidth_ = font.GlyphWidth;
    layout.glyphHeight_ = font.GlyphHeight;
    layout.stepX_ = qint64(font.GlyphWidth) + (settings.NoIndents ? 0 : settings.CharGap);
    layout.stepY_ = qint64(font.GlyphHeight) + (settings.NoIndents ? 0 : settings.LineGap);
    layout.left_ = settings.LeftField;
    layout.top_ = settings.UpperField;

    const GlyphLookup lookup(font.Charset, font.CompareMode == kTextCompare);
    layout.cells_.reserve(static_cast<size_t>(text.size()));
    qint64 line = 0;
    qint32 column = 0;
    bool lineOpen = false;
    ForEachCodePoint(text, [&](char32_t c) {
        if (c == u'\r') {
            ++line;
            column = 0;
            lineOpen = false;
        } else if (c == u'\n') {
            // A line feed alone neither starts a line nor moves along it.
        } else if (c == u' ') {
            ++column;
        } else if (const qint32 glyph = lookup.Find(c); glyph >= 0) {
            if (!lineOpen) {
                layout.lines_.push_back({line, static_cast<qint32>(layout.cells_.size())});
                lineOpen = true;
            }
            layout.cells_.push_back({column, glyph});
            ++column;
        }
    });
    return layout;
}

qint32 TextLayout::LineEnd(size_t line) const {
    return line + 1 < lines_.size() ? lines_[line + 1].FirstCell
                                    : static_cast<qint32>(cells_.size());
}

std::optional<TextLayout::Bounds> TextLayout::DrawnBounds() const {
    if (cells_.empty() || glyphWidth_ <= 0 || glyphHeight_ <= 0) return std::nullopt;
    // Columns and lines grow along a line and down the text, so the extreme
    // cells are the first and last of each line and the first and last line.
    qint64 minX = CellLeft(cells_.front().Column), maxX = minX;
    for (size_t i = 0; i < lines_.size(); ++i) {
        for (qint64 x : {CellLeft(cells_[lines_[i].FirstCell].Column),
                         CellLeft(cells_[LineEnd(i) - 1].Column)}) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
    const qint64 firstTop = LineTop(lines_.front().Index);
    const qint64 lastTop = LineTop(lines_.back().Index);
    return Bounds{minX, std::min(firstTop, lastTop), maxX + glyphWidth_,
                  std::max(firstTop, lastTop) + glyphHeight_};
}
