// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "base/Failure.h"
#include "base/PixelImage.h"
#include "base/Result.h"
#include "fontio/GlyphCell.h"
#include "fontio/GlyphSet.h"
#include "fonts/FontRecord.h"
#include "fonts/FontShape.h"

namespace glyphoria {

// A font being edited: its cells, the character each draws, its metrics, and
// the history of every change, which undo and redo walk across glyphs. Every
// editing operation of the font editor is a function of this model; the
// window only shows it. The strip the renderer reads is kept up to date cell
// by cell, so that a stroke costs one cell, not the whole font.
class FontModel {
public:
    // The most steps undo can take back; older ones are forgotten.
    static constexpr qsizetype kMaxSteps = 500;
    // The largest cell side: strips of larger cells would be too large to read.
    static constexpr int kMaxCellSide = 1024;

    // Why a character cannot be given a glyph.
    enum class CharacterFault {
        NotDrawable,  // a space, line break or control character: drawn by the program itself
        Taken,        // the font has a glyph for it already
        SameGlyph,    // a glyph copied onto itself
    };

    FontModel() = default;
    // A new, blank font: each drawable character of the list once, in order.
    FontModel(int width, int height, FontKind kind, const QList<char32_t>& characters);

    // The font of the catalogue as the renderer draws it: every character of
    // its set with its cell, the first cell counting, key pixels background.
    static Result<FontModel> Open(const FontRecord& font);
    // A font read from another format (FontImport).
    static FontModel FromSet(const GlyphSet& set);

    // The font for the writers: the folder writer, BDF and BMFont export.
    GlyphSet ToSet() const;
    // Writes the font folder `parent/name` (FontFolderWriter) and marks the
    // model saved.
    std::optional<Failure> Save(const QString& parent, const QString& name, bool replace);

    int Width() const { return state_.Width; }
    int Height() const { return state_.Height; }
    FontKind Kind() const { return kind_; }
    Comparison CompareMode() const { return compare_; }
    qsizetype Size() const { return state_.Characters.size(); }
    char32_t Character(qsizetype glyph) const { return state_.Characters[glyph]; }
    // The glyph that draws the character, or -1.
    qsizetype IndexOf(char32_t c) const { return state_.Characters.indexOf(c); }
    const GlyphCell& Glyph(qsizetype glyph) const { return state_.Glyphs[glyph]; }
    // The characters in cell order, as one text.
    QString Characters() const;

    // The font's metrics: its own where it has them, else those of its cells.
    const FontShape& Shape() const { return state_.Shape; }
    GlyphMetrics MetricsOf(qsizetype glyph) const;
    qint32 Ascent() const;
    qint32 Descent() const;

    // The tools. Each change is one step of the history, except between
    // BeginStroke and EndStroke, where all changes together are one.
    void Paint(qsizetype glyph, QPoint at, Rgb colour);  // pencil; colour 0 erases
    void DrawLine(qsizetype glyph, QPoint from, QPoint to, Rgb colour);
    void DrawRectangle(qsizetype glyph, const QRect& area, Rgb colour, bool filled);
    void Fill(qsizetype glyph, QPoint start, Rgb colour);
    void MoveArea(qsizetype glyph, const QRect& area, QPoint offset);
    void Flip(qsizetype glyph, Qt::Orientation orientation);
    void Shift(qsizetype glyph, int dx, int dy);
    void Clear(qsizetype glyph);
    void BeginStroke();
    void EndStroke();

    // Metrics: the font gets metrics of its own with the first change.
    void SetMetrics(qsizetype glyph, const GlyphMetrics& metrics);
    void SetLineMetrics(qint32 ascent, qint32 descent);
    // The cell size of every glyph, anchored on the baseline: rows are added
    // or taken away above it, the rows below it (the descent) stay; columns
    // at the right. Advances that were the cell width become the new width.
    // False for a side outside 1 to kMaxCellSide.
    bool Resize(int width, int height);

    // Characters. Each gives why not, or nothing when done.
    std::optional<CharacterFault> Add(char32_t c);
    void Remove(qsizetype glyph);
    // Moves a glyph to another place of the order.
    void MoveGlyph(qsizetype from, qsizetype to);
    // A copy of the glyph (pixels and metrics) drawn for `into`: a new cell at
    // the end, or the cell `into` has already.
    std::optional<CharacterFault> Duplicate(qsizetype glyph, char32_t into);
    // Why a character cannot be added, or nothing.
    std::optional<CharacterFault> CharacterProblem(char32_t c) const;

    // The history.
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < qsizetype(steps_.size()); }
    // Each gives the glyph the step changed, or -1 for a change of the font as
    // a whole; nothing when there is no step.
    std::optional<qsizetype> Undo();
    std::optional<qsizetype> Redo();
    // Changed since opened, made or saved.
    bool Modified() const { return done_ != saved_; }

    // The font as the renderer reads it: a record (its path given) and the
    // strip for it, laid out as the folder writer lays it out.
    FontRecord Record(const QString& bitmapPath) const;
    const PixelImage& Strip() const;

    bool operator==(const FontModel& other) const {
        return state_ == other.state_ && kind_ == other.kind_ && compare_ == other.compare_;
    }

private:
    struct State {
        int Width = 0;
        int Height = 0;
        QList<char32_t> Characters;
        QList<GlyphCell> Glyphs;
        FontShape Shape;

        bool operator==(const State&) const = default;
    };
    // One step: a glyph's pixels before and after, or the whole font's state.
    struct Step {
        qsizetype Glyph = -1;
        GlyphCell Before, After;
        std::optional<State> WholeBefore, WholeAfter;
    };

    void EditGlyph(qsizetype glyph, const std::function<void(GlyphCell&)>& change);
    void EditWhole(const std::function<void(State&)>& change);
    void Push(Step step);
    void Apply(const Step& step, bool forward);
    FontShape OwnMetrics() const;
    void UpdateStripCell(qsizetype glyph) const;

    State state_;
    FontKind kind_ = kFntFont;
    Comparison compare_ = kBinaryCompare;
    std::vector<Step> steps_;
    qsizetype done_ = 0;   // steps_[0, done_) are in effect
    qsizetype saved_ = 0;  // done_ when last saved; -1 when that step is gone
    bool inStroke_ = false;
    bool strokeRecorded_ = false;

    // The renderer's strip, made on demand and patched cell by cell.
    mutable PixelImage strip_;
    mutable Rgb key_ = 0;
    mutable qsizetype perRow_ = 0;
};

}  // namespace glyphoria
