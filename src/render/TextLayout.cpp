// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/TextLayout.h"

#include <algorithm>
#include <bitset>
#include <limits>

#include <QSet>

#include "render/GlyphLookup.h"

// The body of each layout's loop over the text, inlined into it: called once
// a character, a call would cost more than most of what it does.
#if defined(__GNUC__)
#define GLYPHORIA_INLINED __attribute__((always_inline))
#else
#define GLYPHORIA_INLINED
#endif

namespace glyphoria {

namespace {

// Which missing characters were already listed. A text full of characters
// the font lacks asks at each of them, so the basic plane is a bitmap.
struct SeenOnce {
    std::bitset<0x10000> basic;
    QSet<char32_t> beyond;

    // True the first time for each character.
    bool Add(char32_t c) {
        if (c < basic.size()) {
            if (basic.test(c)) return false;
            basic.set(c);
            return true;
        }
        if (beyond.contains(c)) return false;
        beyond.insert(c);
        return true;
    }
};

}  // namespace

TextLayout TextLayout::Build(QStringView text, const FontRecord& font,
                             const RenderSettings& settings, const InkMeasure& inkOf,
                             InkKerning* kerning) {
    TextLayout layout;
    layout.glyphWidth_ = font.GlyphWidth;
    layout.glyphHeight_ = font.GlyphHeight;
    const qint64 gap = settings.NoIndents ? 0 : settings.CharGap;
    const qint64 lineGap = settings.NoIndents ? 0 : settings.LineGap;
    layout.stepX_ = qint64(font.GlyphWidth) + gap;
    layout.stepY_ = qint64(font.GlyphHeight) + lineGap;
    layout.left_ = settings.LeftMargin;
    layout.top_ = settings.UpperMargin;
    layout.reach_ = {0, std::max<qint64>(font.GlyphHeight, 0)};
    layout.tabSize_ = std::max<qint64>(settings.TabSize, 1);

    const GlyphLookup lookup(font);
    layout.glyphCount_ = lookup.Size();
    layout.spacing_ = !settings.Proportional  ? Spacing::Cells
                      : font.Shape.HasMetrics ? Spacing::Metrics
                                              : Spacing::Ink;
    layout.spaceAdvance_ = SpaceWidth(font) + gap;
    layout.cells_.reserve(static_cast<size_t>(text.size()));
    layout.wrapWidth_ = std::max<qint64>(settings.WrapWidth, 0);
    if (layout.wrapWidth_ > 0) layout.flow_.reserve(static_cast<size_t>(text.size()));
    if (!settings.AutoKern) kerning = nullptr;
    // The glyph a soft hyphen is drawn with where a line breaks at it.
    for (char32_t hyphen : {U'\u00AD', U'-', U'\u2010'}) {
        if (layout.hyphenGlyph_ < 0) layout.hyphenGlyph_ = lookup.Find(hyphen);
    }
    layout.inkOnly_ = layout.spacing_ == Spacing::Ink && kerning != nullptr;
    switch (layout.spacing_) {
        case Spacing::Cells:
            layout.LayOutMonospace(text, lookup);
            break;
        case Spacing::Ink:
            layout.LayOutProportional(text, lookup, inkOf, kerning);
            break;
        case Spacing::Metrics:
            layout.stepY_ = qint64(font.Shape.Ascent) + font.Shape.Descent + lineGap;
            layout.LayOutMetrics(text, font.Shape, lookup, inkOf, kerning);
            break;
    }
    if (layout.wrapWidth_ > 0) {
        layout.WrapLines();
        layout.AddHyphens();
    }
    if (settings.Align != Alignment::Left) layout.AlignLines(settings.Align);
    layout.flow_ = {};
    layout.tabs_ = {};
    layout.softHyphens_ = {};
    layout.hyphens_ = {};
    return layout;
}

namespace {

// What a character of the text does: a glyph cell (0 and up), or one of these.
constexpr qint32 kMissing = -1;  // a character the font lacks
constexpr qint32 kNothing = -2;  // a line feed alone neither starts a line nor moves along it
constexpr qint32 kLineBreak = -3;
constexpr qint32 kSpace = -4;
constexpr qint32 kTab = -5;  // advances to the next tab stop
// U+00AD in wrapped text: nothing, but a place to break the line, where it is
// drawn as a hyphen. Unwrapped text keeps it a character like any other, so
// the pictures of fonts that draw a glyph for it stay what they were.
constexpr qint32 kSoftHyphen = -6;

// The one rule for every character, for every spacing: `found` is its cell
// in the font (GlyphLookup::ForEachCharacter). A character the font lacks is
// listed, the first time it occurs, and drawn with the default glyph where
// the font has one. Small, so that it is inlined and each layout's loop
// keeps its state in registers.
inline qint32 Classify(char32_t c, qint32 found, const GlyphLookup& lookup, SeenOnce& seen,
                       QList<char32_t>& missing, bool wrapping) {
    if (c == u'\r') return kLineBreak;
    if (c == u'\n') return kNothing;
    if (c == u' ') return kSpace;
    if (c == u'\t') return kTab;
    if (c == U'\u00AD' && wrapping) return kSoftHyphen;
    if (found >= 0) return found;
    if (seen.Add(c)) missing.append(c);
    return lookup.DefaultGlyph() >= 0 ? lookup.DefaultGlyph() : kMissing;
}

// Whether a line may break after the character.
inline bool IsHyphen(char32_t c) { return c == u'-' || c == u'\u2010'; }

// The first tab stop right of `position`; stops lie every `every` units
// from the line's start (a position left of it counts too, for negative gaps).
qint64 NextTabStop(qint64 position, qint64 every) {
    if (every <= 0) return position;
    const qint64 stop = position >= 0 ? position / every : -((-position + every - 1) / every);
    return (stop + 1) * every;
}

}  // namespace

void TextLayout::LayOutMonospace(QStringView text, const GlyphLookup& lookup) {
    // Local vectors: their ends stay in registers through the whole text.
    std::vector<Cell> cells = std::move(cells_);
    std::vector<Line> lines;
    SeenOnce seen;
    qint64 line = 0;
    qint32 column = 0;
    bool lineOpen = false;
    const bool flowing = wrapWidth_ > 0;
    bool breakable = false;  // a line may break before the next cell
    lookup.ForEachCharacter(text, [&](char32_t c, qint32 found) GLYPHORIA_INLINED {
        const qint32 glyph = Classify(c, found, lookup, seen, missing_, wrapWidth_ > 0);
        if (glyph >= 0) {
            if (!lineOpen) {
                lines.push_back({line, static_cast<qint32>(cells.size())});
                lineOpen = true;
            }
            if (flowing) flow_.push_back({stepX_ * column, breakable});
            breakable = IsHyphen(c);
            cells.push_back({column, glyph});
            ++column;
        } else if (glyph == kSpace) {
            DropSoftHyphensBefore(cells.size());
            ++column;
            breakable = true;
        } else if (glyph == kTab) {
            DropSoftHyphensBefore(cells.size());
            // Columns far beyond any picture stay countable.
            const qint32 from = column;
            column = static_cast<qint32>(std::min<qint64>(NextTabStop(column, tabSize_),
                                                          std::numeric_limits<qint32>::max() / 2));
            if (flowing) MarkTab(cells.size(), stepX_ * from, stepX_ * column);
            breakable = true;
        } else if (glyph == kSoftHyphen) {
            if (flowing && hyphenGlyph_ >= 0) {
                softHyphens_.push_back({cells.size(), stepX_ * column});
                hyphenLeft_ = 0;
                hyphenRight_ = glyphWidth_;
            }
            breakable = true;
        } else if (glyph == kLineBreak) {
            DropSoftHyphensBefore(cells.size());
            if (flowing) DropTabsBefore(cells.size());
            ++line;
            column = 0;
            lineOpen = false;
            breakable = false;
        }
    });
    cells_ = std::move(cells);
    lines_ = std::move(lines);
}

void TextLayout::PrepareInk(const InkMeasure& inkOf) {
    // Every cell counts as inked whole where no ink is measured; the others
    // are measured when the text first uses them.
    const InkSpan whole{0, std::max(glyphWidth_, 0)};
    ink_.assign(static_cast<size_t>(glyphCount_), inkOf ? kUnmeasured : whole);
}

void TextLayout::LayOutProportional(QStringView text, const GlyphLookup& lookup,
                                    const InkMeasure& inkOf, InkKerning* kerning) {
    const qint64 gap = stepX_ - glyphWidth_;
    PrepareInk(inkOf);
    const auto inkOfGlyph = [&](qint32 glyph) { return MeasuredInk(glyph, inkOf); };
    lefts_.reserve(cells_.capacity());
    SeenOnce seen;
    qint64 line = 0;
    qint64 pen = 0;  // where the next glyph's ink starts
    bool lineOpen = false;
    // The glyph before, for kerning by the ink: -1 after a space or a break.
    qint32 previous = -1;
    InkSpan previousInk;
    qint64 previousLeft = 0;
    const bool flowing = wrapWidth_ > 0;
    bool breakable = false;  // a line may break before the next cell
    lookup.ForEachCharacter(text, [&](char32_t c, qint32 found) GLYPHORIA_INLINED {
        const qint32 glyph = Classify(c, found, lookup, seen, missing_, wrapWidth_ > 0);
        const InkSpan ink = glyph >= 0 ? inkOfGlyph(glyph) : InkSpan{};
        // Kerning holds across a soft hyphen, which is nothing until a line
        // breaks at it.
        if (glyph != kMissing && glyph != kSoftHyphen && (glyph < 0 || ink.Width <= 0))
            previous = -1;
        if (glyph == kSoftHyphen) {
            if (flowing && hyphenGlyph_ >= 0) {
                const InkSpan hyphen = inkOfGlyph(hyphenGlyph_);
                softHyphens_.push_back({cells_.size(), pen});
                hyphenLeft_ = -qint64(hyphen.Left);
                hyphenRight_ = hyphen.Width;
            }
            breakable = true;
        } else if (glyph == kLineBreak) {
            DropSoftHyphensBefore(cells_.size());
            if (flowing) DropTabsBefore(cells_.size());
            ++line;
            pen = 0;
            lineOpen = false;
            breakable = false;
        } else if (glyph == kTab) {
            DropSoftHyphensBefore(cells_.size());
            const qint64 from = pen;
            pen = TabStopAfter(pen);
            if (flowing) MarkTab(cells_.size(), from, pen);
            breakable = true;
        } else if (glyph == kSpace || (glyph >= 0 && ink.Width <= 0)) {
            if (glyph == kSpace) DropSoftHyphensBefore(cells_.size());
            pen += spaceAdvance_;  // a glyph without ink advances like a space
            breakable = breakable || glyph == kSpace;
        } else if (glyph >= 0) {
            if (!lineOpen) {
                lines_.push_back({line, static_cast<qint32>(cells_.size())});
                lineOpen = true;
            }
            if (kerning && previous >= 0) {
                pen -= kerning->Pull(previous, previousInk, glyph, ink,
                                     pen - ink.Left - previousLeft, 0);
            }
            if (flowing) flow_.push_back({pen, breakable});
            breakable = IsHyphen(c);
            cells_.push_back({static_cast<qint32>(lefts_.size()), glyph});
            lefts_.push_back(pen - ink.Left);
            previous = glyph;
            previousInk = ink;
            previousLeft = pen - ink.Left;
            pen += ink.Width + gap;
        }
    });
}

void TextLayout::LayOutMetrics(QStringView text, const FontShape& shape, const GlyphLookup& lookup,
                               const InkMeasure& inkOf, InkKerning* kerning) {
    const qint64 gap = stepX_ - glyphWidth_;
    PrepareInk(inkOf);
    drop_.assign(static_cast<size_t>(glyphCount_), 0);
    // The characters that start and end a kerned pair, by their low 16 bits:
    // most pairs of a text are no kerned pair, and are told so without a
    // look-up.
    const bool kerned = !shape.Kerning.isEmpty();
    std::bitset<0x10000> kernedLeft, kernedRight;
    for (auto pair = shape.Kerning.keyBegin(); pair != shape.Kerning.keyEnd(); ++pair) {
        kernedLeft.set(size_t((*pair >> 32) & 0xFFFF));
        kernedRight.set(size_t(*pair & 0xFFFF));
    }
    constexpr qint32 kUnknown = std::numeric_limits<qint32>::min();
    // What the loop needs of a glyph, in one place, worked out when the text
    // first uses the glyph: a keystroke reads one record a character.
    struct Spaced {
        qint32 Advance = kUnknown;
        qint32 OffsetX = 0;
        qint32 Drop = 0;
        InkSpan Ink;
        bool StartsPair = false, EndsPair = false;
    };
    std::vector<Spaced> spaced(static_cast<size_t>(glyphCount_));
    qint64 reachTop = 0, reachBottom = 0;
    bool reached = false;
    // Worked out once a glyph, out of the loop's way.
    const auto learn = [&](qint32 glyph, Spaced& known) {
        const char32_t c = lookup.CharacterOf(glyph);
        const GlyphMetrics& metrics = shape.MetricsOf(c);
        known = {metrics.Advance,
                 metrics.OffsetX,
                 shape.Ascent - metrics.OffsetY,
                 MeasuredInk(glyph, inkOf),
                 kerned && kernedLeft.test(c & 0xFFFF),
                 kerned && kernedRight.test(c & 0xFFFF)};
        drop_[static_cast<size_t>(glyph)] = known.Drop;
        // The rows the line's cells cover: those of every glyph drawn.
        if (known.Ink.Width > 0) {
            if (!reached) reachTop = reachBottom = known.Drop;
            reached = true;
            reachTop = std::min<qint64>(reachTop, known.Drop);
            reachBottom = std::max<qint64>(reachBottom, qint64(known.Drop) + glyphHeight_);
        }
    };
    const auto spacedOf = [&](qint32 glyph) GLYPHORIA_INLINED -> const Spaced& {
        Spaced& known = spaced[static_cast<size_t>(glyph)];
        if (known.Advance == kUnknown) [[unlikely]]
            learn(glyph, known);
        return known;
    };
    const qint64 spaceAdvance = shape.MetricsOf(U' ').Advance + gap;
    const bool spaceStartsPair = kerned && kernedLeft.test(U' ');
    const bool spaceEndsPair = kerned && kernedRight.test(U' ');
    // Local vectors: their ends stay in registers through the whole text.
    std::vector<Cell> cells = std::move(cells_);
    std::vector<qint64> lefts = std::move(lefts_);
    std::vector<Line> lines = std::move(lines_);
    lefts.reserve(cells.capacity());
    SeenOnce seen;
    qint64 line = 0;
    qint64 pen = 0;
    // The character before, for kerning, and whether a pair starts with it;
    // none at a line's start.
    qint32 previous = kSpace;
    bool previousStartsPair = false;
    // The glyph drawn before, for kerning by the ink: -1 after a space or a
    // break; its record and where its cell lies.
    qint32 inked = -1;
    const Spaced* inkedSpacing = nullptr;
    qint64 inkedLeft = 0;
    bool lineOpen = false;
    const bool flowing = wrapWidth_ > 0;
    bool breakable = false;  // a line may break before the next cell
    // Whether two cells' ink columns meet on a line: only then must a cell's
    // background be left unpainted, lest it erase its neighbour's ink.
    qint64 lineInkRight = std::numeric_limits<qint64>::min();
    bool inkMeets = false;
    // The font's own pair, where it names one, before the ink's.
    const auto characterOf = [&](qint32 glyph) {
        return glyph == kSpace ? U' ' : lookup.CharacterOf(glyph);
    };
    const auto kernPair = [&](qint32 glyph, bool endsPair) {
        if (!previousStartsPair || !endsPair) return false;
        const quint64 pair = FontShape::KerningKey(characterOf(previous), characterOf(glyph));
        const auto found = shape.Kerning.constFind(pair);
        if (found == shape.Kerning.constEnd()) return false;
        pen += *found;
        return true;
    };
    // Where a line may break at a soft hyphen, out of the loop's way.
    const auto noteSoftHyphen = [&](size_t cell, qint64 at) {
        // Measured here, not learnt: the hyphen is drawn only where a
        // line breaks at it, and reaches as far as that below.
        const GlyphMetrics& hyphen = shape.MetricsOf(lookup.CharacterOf(hyphenGlyph_));
        const InkSpan hyphenInk = MeasuredInk(hyphenGlyph_, inkOf);
        softHyphens_.push_back({cell, at});
        hyphenLeft_ = hyphen.OffsetX;
        hyphenRight_ = qint64(hyphen.OffsetX) + hyphenInk.Left + hyphenInk.Width;
        hyphenDrop_ = shape.Ascent - hyphen.OffsetY;
        drop_[static_cast<size_t>(hyphenGlyph_)] = qint32(hyphenDrop_);
    };
    lookup.ForEachCharacter(text, [&](char32_t c, qint32 found) GLYPHORIA_INLINED {
        const qint32 glyph = Classify(c, found, lookup, seen, missing_, wrapWidth_ > 0);
        if (glyph == kLineBreak || glyph == kTab) {
            DropSoftHyphensBefore(cells.size());
            if (glyph == kLineBreak) {
                if (flowing) DropTabsBefore(cells.size());
                ++line;
                pen = 0;
                lineOpen = false;
                breakable = false;
                lineInkRight = std::numeric_limits<qint64>::min();
            } else {
                const qint64 from = pen;
                pen = TabStopAfter(pen);
                if (flowing) MarkTab(cells.size(), from, pen);
                breakable = true;  // no pair is kerned across a tab
            }
            previousStartsPair = false;
            inked = -1;
            return;
        }
        if (glyph == kSoftHyphen) {
            if (flowing && hyphenGlyph_ >= 0) noteSoftHyphen(cells.size(), pen);
            breakable = true;
            return;
        }
        if (glyph == kSpace) {
            DropSoftHyphensBefore(cells.size());
            kernPair(kSpace, spaceEndsPair);
            previous = kSpace;
            previousStartsPair = spaceStartsPair;
            pen += spaceAdvance;
            inked = -1;
            breakable = true;
            return;
        }
        if (glyph < 0) return;
        const Spaced& glyphSpacing = spacedOf(glyph);
        const bool stored = kernPair(glyph, glyphSpacing.EndsPair);
        previous = glyph;
        previousStartsPair = glyphSpacing.StartsPair;
        const InkSpan& ink = glyphSpacing.Ink;
        if (ink.Width > 0) {
            if (!lineOpen) {
                lines.push_back({line, static_cast<qint32>(cells.size())});
                lineOpen = true;
            }
            const qint64 drop = glyphSpacing.Drop;
            qint64 left = pen + glyphSpacing.OffsetX;
            if (kerning && !stored && inked >= 0) {
                pen -= kerning->Pull(inked, inkedSpacing->Ink, glyph, ink, left - inkedLeft,
                                     drop - inkedSpacing->Drop);
                left = pen + glyphSpacing.OffsetX;
            }
            // The pen after the pair's kerning: a line that starts here has none.
            if (flowing) flow_.push_back({pen, breakable});
            breakable = IsHyphen(c);
            cells.push_back({static_cast<qint32>(lefts.size()), glyph});
            lefts.push_back(left);
            const qint64 inkLeft = left + ink.Left;
            inkMeets = inkMeets || inkLeft < lineInkRight;
            lineInkRight = std::max(lineInkRight, inkLeft + ink.Width);
            if (kerning) {
                inked = glyph;
                inkedSpacing = &glyphSpacing;
                inkedLeft = left;
            }
        } else {
            inked = -1;
        }
        pen += glyphSpacing.Advance + gap;
    });
    cells_ = std::move(cells);
    lefts_ = std::move(lefts);
    lines_ = std::move(lines);
    if (reached && !softHyphens_.empty()) {
        // A hyphen drawn at a break reaches as far as its glyph does.
        reachTop = std::min(reachTop, hyphenDrop_);
        reachBottom = std::max(reachBottom, hyphenDrop_ + glyphHeight_);
    }
    if (reached) reach_ = {reachTop, reachBottom - reachTop};
    // Cells that keep apart, on their lines and from line to line, are drawn
    // whole like the ink spacing's: the same picture, without a choice a pixel.
    // A hyphen a break draws is not measured against its neighbours.
    inkOnly_ = inkMeets || reach_.Height > stepY_ || !softHyphens_.empty();
}

qint64 TextLayout::TabStopAfter(qint64 pen) const {
    // Stops every so many whole cells, as in monospace; where cells take no
    // room a tab advances as a space does.
    const qint64 every = tabSize_ * stepX_;
    return every > 0 ? NextTabStop(pen, every) : pen + spaceAdvance_;
}

std::vector<qint32> TextLayout::Glyphs() const {
    std::vector<char> used(static_cast<size_t>(glyphCount_), 0);
    for (const Cell& cell : cells_) used[static_cast<size_t>(cell.Glyph)] = 1;
    std::vector<qint32> glyphs;
    for (qint32 glyph = 0; glyph < glyphCount_; ++glyph) {
        if (used[static_cast<size_t>(glyph)]) glyphs.push_back(glyph);
    }
    return glyphs;
}

qint32 TextLayout::LineEnd(size_t line) const {
    return line + 1 < lines_.size() ? lines_[line + 1].FirstCell
                                    : static_cast<qint32>(cells_.size());
}

std::optional<TextLayout::Bounds> TextLayout::DrawnBounds() const {
    if (cells_.empty() || glyphWidth_ <= 0 || glyphHeight_ <= 0) return std::nullopt;
    qint64 minX = CellLeftOf(0) + DrawnColumns(cells_[0]).Left + lines_.front().Shift;
    qint64 maxX = minX;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const qint64 shift = lines_[i].Shift;
        const auto widen = [&](size_t cell) {
            const InkSpan ink = DrawnColumns(cells_[cell]);
            const qint64 left = CellLeftOf(cell) + ink.Left + shift;
            minX = std::min(minX, left);
            maxX = std::max(maxX, left + ink.Width);
        };
        const auto first = static_cast<size_t>(lines_[i].FirstCell);
        const auto end = static_cast<size_t>(LineEnd(i));
        if (Proportional()) {
            // Glyphs of any width, gaps of any sign: every cell counts.
            for (size_t cell = first; cell < end; ++cell) widen(cell);
        } else {
            // Columns grow along a line, so the extreme cells are the first
            // and last of each line.
            widen(first);
            widen(end - 1);
        }
    }
    // Lines grow down the text: the first and last lines are the extremes.
    const qint64 firstTop = LineTop(lines_.front().Index) + reach_.Top;
    const qint64 lastTop = LineTop(lines_.back().Index) + reach_.Top;
    return Bounds{minX, std::min(firstTop, lastTop), maxX,
                  std::max(firstTop, lastTop) + reach_.Height};
}

qint64 TextLayout::WrappedTabStop(qint64 pen) const {
    if (Proportional()) return TabStopAfter(pen);
    // Monospace pens are whole cells apart: the stop in cells.
    return stepX_ == 0 ? pen : NextTabStop(pen / stepX_, tabSize_) * stepX_;
}

void TextLayout::WrapLines() {
    std::vector<Line> lines;
    lines.reserve(lines_.size());
    auto tab = tabs_.cbegin();
    qint64 added = 0;  // lines the breaks made so far
    for (size_t line = 0; line < lines_.size(); ++line) {
        const auto end = static_cast<size_t>(LineEnd(line));
        auto start = static_cast<size_t>(lines_[line].FirstCell);
        const qint64 index = lines_[line].Index;
        // The first line of a paragraph keeps its leading spaces; a line
        // that a break starts begins at its first cell's pen. `origin` is
        // that pen; `shift` how far the tabs of the drawn line moved its
        // cells, as its tab stops count from its own start.
        qint64 origin = 0, shift = 0;
        bool fromPen = false;  // the line starts at its first cell's pen
        // The soft hyphen right before `cell`, if any.
        const auto softBefore = [&](size_t cell) -> const SoftHyphen* {
            const auto found = std::lower_bound(
                softHyphens_.cbegin(), softHyphens_.cend(), cell,
                [](const SoftHyphen& hyphen, size_t at) { return hyphen.Cell < at; });
            return found != softHyphens_.cend() && found->Cell == cell ? &*found : nullptr;
        };
        const auto breakAt = [&](size_t cell) {
            // A break at a soft hyphen draws it, where it fits.
            if (const SoftHyphen* hyphen = softBefore(cell)) {
                const qint64 pen = hyphen->Pen + shift - origin;
                if (pen + hyphenRight_ <= wrapWidth_) hyphens_.push_back({cell, pen});
            }
            lines.push_back({index + added, static_cast<qint32>(start)});
            ++added;
            start = cell;
            origin = flow_[cell].Pen;
            shift = 0;
            fromPen = true;
        };
        while (tab != tabs_.cend() && tab->Cell < start) ++tab;
        for (size_t word = start; word < end;) {
            size_t next = word + 1;
            while (next < end && !flow_[next].BreakBefore) ++next;
            // Tabs before the word take it to the stops of its drawn line
            // (a tab at a break goes with the line, as a space does).
            for (; tab != tabs_.cend() && tab->Cell == word; ++tab) {
                if (word != start || !fromPen)
                    shift = WrappedTabStop(tab->From + shift - origin) + origin - tab->To;
            }
            qint64 right = RightOf(word);
            for (size_t cell = word + 1; cell < next; ++cell)
                right = std::max(right, RightOf(cell));
            // A word that may end its line at a soft hyphen is measured with it.
            if (next < end) {
                if (const SoftHyphen* hyphen = softBefore(next))
                    right = std::max(right, hyphen->Pen + hyphenRight_);
            }
            if (right + shift - origin > wrapWidth_) {
                if (word != start) {
                    breakAt(word);
                } else if (!fromPen && right - flow_[word].Pen <= wrapWidth_) {
                    origin = flow_[word].Pen;  // fits once its leading spaces go
                    shift = 0;
                    fromPen = true;
                }
            }
            for (size_t cell = word; cell < next; ++cell) {
                // Longer than a line: broken between characters.
                if (right + shift - origin > wrapWidth_ && cell != start &&
                    RightOf(cell) + shift - origin > wrapWidth_) {
                    breakAt(cell);
                }
                // From where the text's line set it to where its drawn line
                // does; the cells after it are measured where they were.
                MoveCell(cell, shift - origin);
            }
            word = next;
        }
        lines.push_back({index + added, static_cast<qint32>(start)});
    }
    lines_ = std::move(lines);
}

void TextLayout::AddHyphens() {
    if (hyphens_.empty()) return;
    std::vector<Cell> cells;
    std::vector<qint64> lefts;
    cells.reserve(cells_.size() + hyphens_.size());
    if (Proportional()) lefts.reserve(cells.capacity());
    const auto add = [&](qint32 column, qint32 glyph, qint64 left) {
        if (Proportional()) {
            cells.push_back({static_cast<qint32>(lefts.size()), glyph});
            lefts.push_back(left);
        } else {
            cells.push_back({column, glyph});
        }
    };
    auto hyphen = hyphens_.cbegin();
    for (size_t i = 0; i < cells_.size(); ++i) {
        // A hyphen ends the line before the cell its break starts.
        for (; hyphen != hyphens_.cend() && hyphen->Before == i; ++hyphen) {
            const qint32 column = stepX_ != 0 ? static_cast<qint32>(hyphen->Pen / stepX_) : 0;
            add(column, hyphenGlyph_, hyphen->Pen + hyphenLeft_);
        }
        add(cells_[i].Column, cells_[i].Glyph, Proportional() ? lefts_[i] : 0);
    }
    // Each line starts as many cells later as hyphens came before it.
    hyphen = hyphens_.cbegin();
    qint32 before = 0;
    for (Line& line : lines_) {
        for (; hyphen != hyphens_.cend() && hyphen->Before <= size_t(line.FirstCell); ++hyphen)
            ++before;
        line.FirstCell += before;
    }
    cells_ = std::move(cells);
    if (Proportional()) lefts_ = std::move(lefts);
}

void TextLayout::AlignLines(Alignment align) {
    std::vector<qint64> widths(lines_.size(), 0);
    for (size_t line = 0; line < lines_.size(); ++line) {
        const auto end = static_cast<size_t>(LineEnd(line));
        qint64 right = 0;
        for (auto cell = static_cast<size_t>(lines_[line].FirstCell); cell < end; ++cell) {
            right = std::max(right, RightOf(cell));
        }
        widths[line] = right;
    }
    const qint64 block =
        wrapWidth_ > 0 ? wrapWidth_
                       : (widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end()));
    for (size_t line = 0; line < lines_.size(); ++line) {
        const qint64 room = block - widths[line];
        // An odd pixel left over goes to the right: centring leans left.
        lines_[line].Shift = align == Alignment::Right ? room
                             : room >= 0               ? room / 2
                                                       : -((-room + 1) / 2);
    }
}

}  // namespace glyphoria
