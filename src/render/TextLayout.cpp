// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/TextLayout.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <type_traits>

#include <QSet>

#include "render/GlyphLookup.h"
#include "render/LineBreaker.h"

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
                             InkKerning* kerning, const GlyphLookup* given) {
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

    std::optional<GlyphLookup> own;
    const GlyphLookup& lookup = given ? *given : own.emplace(font);
    layout.glyphCount_ = lookup.Size();
    layout.spacing_ = !settings.Proportional  ? Spacing::Cells
                      : font.Shape.HasMetrics ? Spacing::Metrics
                                              : Spacing::Ink;
    layout.spaceAdvance_ = SpaceWidth(font) + gap;
    layout.cells_.reserve(static_cast<size_t>(text.size()));
    layout.wrapWidth_ = std::max<qint64>(settings.WrapWidth, 0);
    LineBreaker lines(layout.wrapWidth_,
                      [&layout](qint64 pen) { return layout.WrappedTabStop(pen); });
    if (!settings.AutoKern) kerning = nullptr;
    // The glyph a soft hyphen is drawn with where a line breaks at it.
    for (char32_t hyphen : {U'\u00AD', U'-', U'\u2010'}) {
        if (layout.hyphenGlyph_ < 0) layout.hyphenGlyph_ = lookup.Find(hyphen);
    }
    layout.inkOnly_ = layout.spacing_ == Spacing::Ink && kerning != nullptr;
    switch (layout.spacing_) {
        case Spacing::Cells:
            layout.LayOutMonospace(text, lookup, lines);
            break;
        case Spacing::Ink:
            layout.LayOutProportional(text, lookup, inkOf, kerning, lines);
            break;
        case Spacing::Metrics:
            layout.stepY_ = qint64(font.Shape.Ascent) + font.Shape.Descent + lineGap;
            layout.LayOutMetrics(text, font.Shape, lookup, inkOf, kerning, lines);
            break;
    }
    layout.lines_ = lines.TakeLines();
    if (layout.wrapWidth_ > 0) {
        layout.MoveCells(lines);
        layout.AddHyphens(lines);
    }
    if (settings.Align != Alignment::Left) layout.AlignLines(settings.Align);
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
GLYPHORIA_INLINED inline qint32 Classify(char32_t c, qint32 found, const GlyphLookup& lookup,
                                         SeenOnce& seen, QList<char32_t>& missing, bool wrapping) {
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
GLYPHORIA_INLINED inline bool IsHyphen(char32_t c) { return c == u'-' || c == u'\u2010'; }

// The first tab stop right of `position`; stops lie every `every` units
// from the line's start (a position left of it counts too, for negative gaps).
qint64 NextTabStop(qint64 position, qint64 every) {
    if (every <= 0) return position;
    const qint64 stop = position >= 0 ? position / every : -((-position + every - 1) / every);
    return (stop + 1) * every;
}

// Each way of setting a text is a loop of its own, in a function of its own:
// the compiler inlines the helpers of the loop into each, which it stops
// doing in one function that holds them all.
#if defined(__GNUC__)
#define GLYPHORIA_OWN_FUNCTION __attribute__((noinline))
#else
#define GLYPHORIA_OWN_FUNCTION
#endif

// A drawn cell, the next of `word`: the first of a text line opens it, and
// where a line may break before it (`endsWord`, while wrapping) the word
// before it is placed.
// `at` is the place in the text of the cell's character.
GLYPHORIA_INLINED inline void SetCell(LineBreaker& lines, LineBreaker::Word& word, bool& lineOpen,
                                      bool endsWord, qint64 line, size_t index, qint64 at,
                                      const LineBreaker::Placed& placed) {
    if (!lineOpen) [[unlikely]] {
        lines.Open(line, index, at);
        lineOpen = true;
        word = LineBreaker::Word::From(index, placed, at);
    } else if (endsWord) {
        lines.EndWord(word, index);
        word = LineBreaker::Word::From(index, placed, at);
    } else {
        word.Add(placed);
    }
}

}  // namespace

void TextLayout::LayOutMonospace(QStringView text, const GlyphLookup& lookup, LineBreaker& lines) {
    SeenOnce seen;
    const qint64 width = std::max(glyphWidth_, 0);
    lines.MeasureCellsWith([this, width](size_t cell) {
        const qint64 left = stepX_ * cells_[cell].Column;
        return LineBreaker::Placed{left, left, left + width};
    });
    // One loop for wrapped text and one for text as it stands, which keeps
    // its cells in a local vector (its ends stay in registers) and measures
    // each line once it ends.
    const auto layOut = [&](auto wrapped, std::vector<Cell>& cells) GLYPHORIA_OWN_FUNCTION {
        constexpr bool kFlowing = decltype(wrapped)::value;
        qint64 line = 0;
        qint32 column = 0;
        bool lineOpen = false;
        bool breakable = false;  // a line may break before the next cell
        LineBreaker::Word word{};
        // The line that ends: columns grow along a line, so its first and
        // last cells are its extremes.
        const auto ended = [&]() -> LineBreaker::Word {
            if (kFlowing || !lineOpen) return word;
            const qint64 first = stepX_ * cells[word.Start].Column;
            const qint64 last = stepX_ * cells.back().Column;
            return {word.Start, first, std::min(first, last), std::max(first, last) + width};
        };
        lookup.ForEachCharacter(text, [&](char32_t c, qint32 found, qint64 at) GLYPHORIA_INLINED {
            const qint32 glyph = Classify(c, found, lookup, seen, missing_, kFlowing);
            if (glyph >= 0) {
                const qint64 left = stepX_ * column;
                if constexpr (kFlowing) {
                    SetCell(lines, word, lineOpen, breakable, line, cells.size(), at,
                            {left, left, left + width});
                } else if (!lineOpen) {
                    lines.Open(line, cells.size(), at);
                    lineOpen = true;
                    word.Start = cells.size();
                }
                breakable = IsHyphen(c);
                cells.push_back({column, glyph});
                ++column;
            } else if (glyph == kSpace) {
                if constexpr (kFlowing) lines.Space();  // soft hyphens come only then
                ++column;
                breakable = true;
            } else if (glyph == kTab) {
                // Columns far beyond any picture stay countable.
                const qint32 from = column;
                column = static_cast<qint32>(std::min<qint64>(
                    NextTabStop(column, tabSize_), std::numeric_limits<qint32>::max() / 2));
                lines.Tab(stepX_ * from, stepX_ * column);
                breakable = true;
            } else if (glyph == kSoftHyphen) {
                if (hyphenGlyph_ >= 0) {
                    hyphenLeft_ = 0;
                    lines.SoftHyphen(stepX_ * column, 0, glyphWidth_);
                }
                breakable = true;
            } else if (glyph == kLineBreak) {
                lines.LineBreak(ended(), cells.size());
                ++line;
                column = 0;
                lineOpen = false;
                breakable = false;
            }
        });
        lines.Finish(ended(), cells.size());
    };
    if (wrapWidth_ > 0) {
        layOut(std::true_type(), cells_);
    } else {
        std::vector<Cell> cells = std::move(cells_);
        layOut(std::false_type(), cells);
        cells_ = std::move(cells);
    }
}

void TextLayout::PrepareInk(const InkMeasure& inkOf) {
    // Every cell counts as inked whole where no ink is measured; the others
    // are measured when the text first uses them.
    const InkSpan whole{0, std::max(glyphWidth_, 0)};
    ink_.assign(static_cast<size_t>(glyphCount_), inkOf ? kUnmeasured : whole);
}

void TextLayout::LayOutProportional(QStringView text, const GlyphLookup& lookup,
                                    const InkMeasure& inkOf, InkKerning* kerning,
                                    LineBreaker& lines) {
    const qint64 gap = stepX_ - glyphWidth_;
    PrepareInk(inkOf);
    const auto inkOfGlyph = [&](qint32 glyph) { return MeasuredInk(glyph, inkOf); };
    lefts_.reserve(cells_.capacity());
    lines.MeasureCellsWith([this](size_t cell) {
        const InkSpan ink = ink_[static_cast<size_t>(cells_[cell].Glyph)];
        const qint64 pen = lefts_[cell] + ink.Left;  // the ink starts at the pen
        return LineBreaker::Placed{pen, pen, pen + ink.Width};
    });
    SeenOnce seen;
    // One loop for wrapped text and one for text as it stands.
    const auto layOut = [&](auto wrapped) GLYPHORIA_OWN_FUNCTION {
        constexpr bool kFlowing = decltype(wrapped)::value;
        qint64 line = 0;
        qint64 pen = 0;  // where the next glyph's ink starts
        // The glyph before, for kerning by the ink: -1 after a space or a break.
        qint32 previous = -1;
        InkSpan previousInk;
        qint64 previousLeft = 0;
        bool lineOpen = false;
        bool breakable = false;  // a line may break before the next cell
        LineBreaker::Word word{};
        lookup.ForEachCharacter(text, [&](char32_t c, qint32 found, qint64 at) GLYPHORIA_INLINED {
            const qint32 glyph = Classify(c, found, lookup, seen, missing_, kFlowing);
            const InkSpan ink = glyph >= 0 ? inkOfGlyph(glyph) : InkSpan{};
            // Kerning holds across a soft hyphen, which is nothing until a line
            // breaks at it.
            if (glyph != kMissing && glyph != kSoftHyphen && (glyph < 0 || ink.Width <= 0))
                previous = -1;
            if (glyph == kSoftHyphen) {
                if (hyphenGlyph_ >= 0) {
                    const InkSpan hyphen = inkOfGlyph(hyphenGlyph_);
                    hyphenLeft_ = -qint64(hyphen.Left);
                    lines.SoftHyphen(pen, 0, hyphen.Width);
                }
                breakable = true;
            } else if (glyph == kLineBreak) {
                lines.LineBreak(word, cells_.size());
                ++line;
                pen = 0;
                lineOpen = false;
                breakable = false;
            } else if (glyph == kTab) {
                const qint64 from = pen;
                pen = TabStopAfter(pen);
                lines.Tab(from, pen);
                breakable = true;
            } else if (glyph == kSpace || (glyph >= 0 && ink.Width <= 0)) {
                if (kFlowing && glyph == kSpace) lines.Space();
                pen += spaceAdvance_;  // a glyph without ink advances like a space
                breakable = breakable || glyph == kSpace;
            } else if (glyph >= 0) {
                if (kerning && previous >= 0) {
                    pen -= kerning->Pull(previous, previousInk, glyph, ink,
                                         pen - ink.Left - previousLeft, 0);
                }
                // The ink starts at the pen.
                SetCell(lines, word, lineOpen, kFlowing && breakable, line, cells_.size(), at,
                        {pen, pen, pen + ink.Width});
                breakable = IsHyphen(c);
                cells_.push_back({static_cast<qint32>(lefts_.size()), glyph});
                lefts_.push_back(pen - ink.Left);
                previous = glyph;
                previousInk = ink;
                previousLeft = pen - ink.Left;
                pen += ink.Width + gap;
            }
        });
        lines.Finish(word, cells_.size());
    };
    if (wrapWidth_ > 0) {
        layOut(std::true_type());
    } else {
        layOut(std::false_type());
    }
}

void TextLayout::LayOutMetrics(QStringView text, const FontShape& shape, const GlyphLookup& lookup,
                               const InkMeasure& inkOf, InkKerning* kerning, LineBreaker& lines) {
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
    constexpr qint64 kUnknown = std::numeric_limits<qint64>::min();
    // What the loop needs of a glyph, in one place, worked out when the text
    // first uses the glyph: a keystroke reads one record a character.
    struct Spaced {
        qint64 Step = kUnknown;  // the advance and the gap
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
        known = {metrics.Advance + gap,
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
        if (known.Step == kUnknown) [[unlikely]]
            learn(glyph, known);
        return known;
    };
    const qint64 spaceAdvance = shape.MetricsOf(U' ').Advance + gap;
    const bool spaceStartsPair = kerned && kernedLeft.test(U' ');
    const bool spaceEndsPair = kerned && kernedRight.test(U' ');
    lefts_.reserve(cells_.capacity());
    lines.MeasureCellsWith([this, &spaced](size_t cell) {
        const Spaced& glyph = spaced[static_cast<size_t>(cells_[cell].Glyph)];
        const qint64 inkLeft = lefts_[cell] + glyph.Ink.Left;
        return LineBreaker::Placed{lefts_[cell] - glyph.OffsetX, inkLeft,
                                   inkLeft + glyph.Ink.Width};
    });
    SeenOnce seen;
    const auto characterOf = [&](qint32 glyph) GLYPHORIA_INLINED {
        return glyph == kSpace ? U' ' : lookup.CharacterOf(glyph);
    };
    // Where a line may break at a soft hyphen, out of the loop's way.
    const auto noteSoftHyphen = [&](qint64 at) {
        // Measured here, not learnt: the hyphen is drawn only where a
        // line breaks at it, and reaches as far as that below.
        const GlyphMetrics& hyphen = shape.MetricsOf(lookup.CharacterOf(hyphenGlyph_));
        const InkSpan hyphenInk = MeasuredInk(hyphenGlyph_, inkOf);
        hyphenLeft_ = hyphen.OffsetX;
        lines.SoftHyphen(at, qint64(hyphen.OffsetX) + hyphenInk.Left,
                         qint64(hyphen.OffsetX) + hyphenInk.Left + hyphenInk.Width);
        hyphenDrop_ = shape.Ascent - hyphen.OffsetY;
        drop_[static_cast<size_t>(hyphenGlyph_)] = qint32(hyphenDrop_);
    };
    // One loop for wrapped text and one for text as it stands; each tells
    // whether inks meet.
    const auto layOut = [&](auto wrapped) GLYPHORIA_OWN_FUNCTION {
        constexpr bool kFlowing = decltype(wrapped)::value;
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
        bool breakable = false;  // a line may break before the next cell
        LineBreaker::Word word{};
        // Whether two cells' ink columns meet on a line: only then must a cell's
        // background be left unpainted, lest it erase its neighbour's ink.
        qint64 lineInkRight = std::numeric_limits<qint64>::min();
        bool inkMeets = false;
        // The font's own pair, where it names one, before the ink's.
        const auto kernPair = [&](qint32 glyph, bool endsPair) GLYPHORIA_INLINED {
            // One branch, seldom taken, instead of two that follow the letters.
            if (!(int(previousStartsPair) & int(endsPair))) [[likely]]
                return false;
            const quint64 pair = FontShape::KerningKey(characterOf(previous), characterOf(glyph));
            const auto found = shape.Kerning.constFind(pair);
            if (found == shape.Kerning.constEnd()) return false;
            pen += *found;
            return true;
        };
        lookup.ForEachCharacter(text, [&](char32_t c, qint32 found, qint64 at) GLYPHORIA_INLINED {
            const qint32 glyph = Classify(c, found, lookup, seen, missing_, kFlowing);
            if (glyph == kLineBreak || glyph == kTab) {
                if (glyph == kLineBreak) {
                    lines.LineBreak(word, cells_.size());
                    ++line;
                    pen = 0;
                    lineOpen = false;
                    breakable = false;
                    lineInkRight = std::numeric_limits<qint64>::min();
                } else {
                    const qint64 from = pen;
                    pen = TabStopAfter(pen);
                    lines.Tab(from, pen);
                    breakable = true;  // no pair is kerned across a tab
                }
                previousStartsPair = false;
                inked = -1;
                return;
            }
            if (glyph == kSoftHyphen) {
                if (hyphenGlyph_ >= 0) noteSoftHyphen(pen);
                breakable = true;
                return;
            }
            if (glyph == kSpace) {
                if constexpr (kFlowing) lines.Space();  // soft hyphens come only then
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
                const qint64 drop = glyphSpacing.Drop;
                qint64 left = pen + glyphSpacing.OffsetX;
                if (kerning && !stored && inked >= 0) {
                    pen -= kerning->Pull(inked, inkedSpacing->Ink, glyph, ink, left - inkedLeft,
                                         drop - inkedSpacing->Drop);
                    left = pen + glyphSpacing.OffsetX;
                }
                const qint64 inkLeft = left + ink.Left;
                if constexpr (kFlowing) {
                    inkMeets |= inkLeft < lineInkRight;
                    lineInkRight = std::max(lineInkRight, inkLeft + ink.Width);
                } else {
                    // Unwrapped, the word is the line so far.
                    inkMeets |= lineOpen & (inkLeft < word.Right);
                }
                // The pen after the pair's kerning: a line that starts here has none.
                SetCell(lines, word, lineOpen, kFlowing && breakable, line, cells_.size(), at,
                        {pen, inkLeft, inkLeft + ink.Width});
                breakable = IsHyphen(c);
                cells_.push_back({static_cast<qint32>(lefts_.size()), glyph});
                lefts_.push_back(left);
                if (kerning) {
                    inked = glyph;
                    inkedSpacing = &glyphSpacing;
                    inkedLeft = left;
                }
            } else {
                inked = -1;
            }
            pen += glyphSpacing.Step;
        });
        lines.Finish(word, cells_.size());
        return inkMeets;
    };
    const bool inkMeets = wrapWidth_ > 0 ? layOut(std::true_type()) : layOut(std::false_type());
    if (reached && lines.KeptSoftHyphen()) {
        // A hyphen drawn at a break reaches as far as its glyph does.
        reachTop = std::min(reachTop, hyphenDrop_);
        reachBottom = std::max(reachBottom, hyphenDrop_ + glyphHeight_);
    }
    if (reached) reach_ = {reachTop, reachBottom - reachTop};
    // Cells that keep apart, on their lines and from line to line, are drawn
    // whole like the ink spacing's: the same picture, without a choice a pixel.
    // A hyphen a break draws is not measured against its neighbours.
    inkOnly_ = inkMeets || reach_.Height > stepY_ || lines.KeptSoftHyphen();
}

qint64 TextLayout::TabStopAfter(qint64 pen) const {
    // Stops every so many whole cells, as in monospace; where cells take no
    // room a tab advances as a space does.
    const qint64 every = tabSize_ * stepX_;
    return every > 0 ? NextTabStop(pen, every) : pen + spaceAdvance_;
}

qint64 TextLayout::DrawnLineAt(qint64 textLine, qint64 at) const {
    // The last line that starts at or before the place, and the one after it.
    const auto after =
        std::upper_bound(lines_.cbegin(), lines_.cend(), at,
                         [](qint64 place, const Line& line) { return place < line.TextStart; });
    const auto before = after == lines_.cbegin() ? lines_.cend() : std::prev(after);
    if (before != lines_.cend() && before->TextLine == textLine) return before->Index;
    // Before the first cell of its text line: that line's first drawn line.
    if (after != lines_.cend() && after->TextLine == textLine) return after->Index;
    // A text line without a drawn cell lies as many lines below the last
    // drawn line before it as it is text lines below that one's.
    if (before == lines_.cend()) return textLine;
    return before->Index + (textLine - before->TextLine);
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
    qint64 minX = lines_.front().Left + lines_.front().Shift;
    qint64 maxX = lines_.front().Right + lines_.front().Shift;
    for (const Line& line : lines_) {
        minX = std::min(minX, line.Left + line.Shift);
        maxX = std::max(maxX, line.Right + line.Shift);
    }
    // Lines grow down the text: the first and last lines are the extremes.
    const qint64 firstTop = LineTop(lines_.front().Index) + reach_.Top;
    const qint64 lastTop = LineTop(lines_.back().Index) + reach_.Top;
    return Bounds{minX + left_, std::min(firstTop, lastTop), maxX + left_,
                  std::max(firstTop, lastTop) + reach_.Height};
}

qint64 TextLayout::WrappedTabStop(qint64 pen) const {
    if (Proportional()) return TabStopAfter(pen);
    // Monospace pens are whole cells apart: the stop in cells.
    return stepX_ == 0 ? pen : NextTabStop(pen / stepX_, tabSize_) * stepX_;
}

void TextLayout::MoveCells(const LineBreaker& lines) {
    const auto& moves = lines.Moves();
    for (size_t i = 0; i < moves.size(); ++i) {
        const qint64 by = moves[i].By;
        const size_t end = i + 1 < moves.size() ? moves[i + 1].From : cells_.size();
        if (Proportional()) {
            for (size_t cell = moves[i].From; cell < end; ++cell) lefts_[cell] += by;
        } else if (stepX_ != 0 && by != 0) {
            const auto columns = static_cast<qint32>(by / stepX_);
            for (size_t cell = moves[i].From; cell < end; ++cell) cells_[cell].Column += columns;
        }
    }
}

void TextLayout::AddHyphens(const LineBreaker& lines) {
    const auto& hyphens = lines.Hyphens();
    if (hyphens.empty()) return;
    std::vector<Cell> cells;
    std::vector<qint64> lefts;
    cells.reserve(cells_.size() + hyphens.size());
    if (Proportional()) lefts.reserve(cells.capacity());
    const auto add = [&](qint32 column, qint32 glyph, qint64 left) {
        if (Proportional()) {
            cells.push_back({static_cast<qint32>(lefts.size()), glyph});
            lefts.push_back(left);
        } else {
            cells.push_back({column, glyph});
        }
    };
    auto hyphen = hyphens.cbegin();
    for (size_t i = 0; i < cells_.size(); ++i) {
        // A hyphen ends the line before the cell its break starts.
        for (; hyphen != hyphens.cend() && hyphen->Before == i; ++hyphen) {
            const qint32 column = stepX_ != 0 ? static_cast<qint32>(hyphen->Pen / stepX_) : 0;
            add(column, hyphenGlyph_, hyphen->Pen + hyphenLeft_);
        }
        add(cells_[i].Column, cells_[i].Glyph, Proportional() ? lefts_[i] : 0);
    }
    // Each line starts as many cells later as hyphens came before it.
    hyphen = hyphens.cbegin();
    qint32 before = 0;
    for (Line& line : lines_) {
        for (; hyphen != hyphens.cend() && hyphen->Before <= size_t(line.FirstCell); ++hyphen)
            ++before;
        line.FirstCell += before;
    }
    cells_ = std::move(cells);
    if (Proportional()) lefts_ = std::move(lefts);
}

void TextLayout::AlignLines(Alignment align) {
    // A line's width runs from where its pen starts to its rightmost column.
    const auto widthOf = [](const Line& line) {
        return std::max<qint64>(line.Right + line.Shift, 0);
    };
    qint64 block = wrapWidth_;
    if (block <= 0) {
        block = 0;
        for (const Line& line : lines_) block = std::max(block, widthOf(line));
    }
    for (Line& line : lines_) {
        const qint64 room = block - widthOf(line);
        // An odd pixel left over goes to the right: centring leans left.
        line.Shift += align == Alignment::Right ? room : room >= 0 ? room / 2 : -((-room + 1) / 2);
    }
}

}  // namespace glyphoria
