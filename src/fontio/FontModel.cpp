// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/FontModel.h"

#include <QSet>

#include "fontio/FontFolderWriter.h"
#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/StripPicture.h"

namespace glyphoria {

// Holds an editable font as two parallel lists, characters and cells, and sends changes through
// two gates: EditGlyph for one cell's pixels, EditWhole for characters, sizes and metrics. Both
// edit a copy, drop it if nothing changed, and otherwise Push a step that Undo and Redo hand to
// Apply. done_ parts the steps in effect from those to redo, and saved_ marks the saved point.
// Strip builds the picture on demand; pixel changes patch it through UpdateStripCell, whole
// changes discard it. Constructor and loaders fill the state directly, so a new model has no
// history.
FontModel::FontModel(int width, int height, FontKind kind, const QList<char32_t>& characters)
    : kind_(kind) {
    state_.Width = std::clamp(width, 1, kMaxCellSide);
    state_.Height = std::clamp(height, 1, kMaxCellSide);
    for (char32_t c : characters) {
        // Tests against the characters appended so far, so a repeat in the list is skipped as
        // Taken.
        if (CharacterProblem(c)) continue;
        state_.Characters.append(c);
        state_.Glyphs.append(GlyphCell(state_.Width, state_.Height));
    }
}

Result<FontModel> FontModel::Open(const FontRecord& font) {
    Result<PixelImage> loaded = StripPicture::Load(font);
    if (!loaded) return loaded.Error();
    const PixelImage strip = loaded.Value().ConvertedTo(PixelImage::Format::Rgb32);
    FontModel model(font.GlyphWidth, font.GlyphHeight, font.Kind, {});
    model.compare_ = font.CompareMode;
    model.state_.Shape = font.Shape;
    const GlyphStrip::KeyTest isKey(font);
    // One column parts the cells: with glyphs 8 wide the stride is 9, and the third cell starts at
    // column 18.
    const qint64 stride = qint64(font.GlyphWidth) + 1;
    qint64 cell = 0;
    GlyphLookup::ForEachCodePoint(font.Charset, [&](char32_t c) {
        // Counts the cell before any character is skipped. A repeated character still has its
        // place in the strip, and without this the cells after it would be read from the wrong
        // columns.
        const qint64 left = stride * cell++;
        // A character the set names twice is drawn with its first cell.
        if (model.CharacterProblem(c)) return;
        GlyphCell glyph(model.Width(), model.Height());
        // Row 0 of the strip lies above the glyphs, hence y + 1. Where the strip ends early, the
        // rest of the cell stays background.
        for (int y = 0; y < glyph.Height() && y + 1 < strip.Height(); ++y) {
            const auto* row = reinterpret_cast<const Rgb*>(strip.ConstRow(y + 1));
            for (int x = 0; x < glyph.Width() && left + x < strip.Width(); ++x) {
                if (!isKey(row[left + x])) glyph.SetPixel({x, y}, row[left + x]);
            }
        }
        model.state_.Characters.append(c);
        model.state_.Glyphs.append(glyph);
    });
    return model;
}

FontModel FontModel::FromSet(const GlyphSet& set) {
    FontModel model(set.Width(), set.Height(), set.Coloured ? kPicFont : kFntFont, {});
    model.compare_ = set.CompareMode;
    model.state_.Shape = set.Shape;
    for (qsizetype g = 0; g < set.Size(); ++g) {
        GlyphCell glyph(model.Width(), model.Height());
        for (int y = 0; y < glyph.Height(); ++y) {
            for (int x = 0; x < glyph.Width(); ++x) glyph.SetPixel({x, y}, set.Pixel(g, x, y));
        }
        model.state_.Characters.append(set.Character(g));
        model.state_.Glyphs.append(glyph);
    }
    return model;
}

GlyphSet FontModel::ToSet() const {
    GlyphSet set(Width(), Height());
    set.Coloured = kind_ == kPicFont;
    set.CompareMode = compare_;
    set.Shape = state_.Shape;
    for (qsizetype g = 0; g < Size(); ++g) {
        const qsizetype cell = set.Add(Character(g));
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) set.SetPixel(cell, x, y, Glyph(g).Pixel({x, y}));
        }
    }
    return set;
}

std::optional<Failure> FontModel::Save(const QString& parent, const QString& name, bool replace) {
    GlyphSet set = ToSet();
    set.Name = name;
    if (auto failure = FontFolderWriter::Write(set, parent, name, replace)) return failure;
    // Reached only when the write succeeded, so a failed save leaves Modified as it was.
    saved_ = done_;
    return std::nullopt;
}

QString FontModel::Characters() const {
    QString text;
    // A character above U+FFFF adds two UTF-16 units, so the text can be longer than Size() and
    // its positions are not glyph indexes.
    for (char32_t c : state_.Characters) text += QChar::fromUcs4(c);
    return text;
}

GlyphMetrics FontModel::MetricsOf(qsizetype glyph) const {
    // Without metrics of its own the font advances by the cell width and has its baseline at the
    // cell's bottom edge, which agrees with Ascent and Descent below.
    if (!state_.Shape.HasMetrics) return {Width(), 0, Height()};
    return state_.Shape.MetricsOf(Character(glyph));
}

qint32 FontModel::Ascent() const {
    return state_.Shape.HasMetrics ? state_.Shape.Ascent : Height();
}

qint32 FontModel::Descent() const { return state_.Shape.HasMetrics ? state_.Shape.Descent : 0; }

void FontModel::Paint(qsizetype glyph, QPoint at, Rgb colour) {
    EditGlyph(glyph, [&](GlyphCell& cell) { cell.SetPixel(at, colour); });
}

void FontModel::DrawLine(qsizetype glyph, QPoint from, QPoint to, Rgb colour) {
    EditGlyph(glyph, [&](GlyphCell& cell) { cell.DrawLine(from, to, colour); });
}

void FontModel::DrawRectangle(qsizetype glyph, const QRect& area, Rgb colour, bool filled) {
    EditGlyph(glyph, [&](GlyphCell& cell) { cell.DrawRectangle(area, colour, filled); });
}

void FontModel::Fill(qsizetype glyph, QPoint start, Rgb colour) {
    EditGlyph(glyph, [&](GlyphCell& cell) { cell.Fill(start, colour); });
}

void FontModel::MoveArea(qsizetype glyph, const QRect& area, QPoint offset) {
    EditGlyph(glyph, [&](GlyphCell& cell) { cell.MoveArea(area, offset); });
}

void FontModel::Flip(qsizetype glyph, Qt::Orientation orientation) {
    EditGlyph(glyph, [&](GlyphCell& cell) { cell.Flip(orientation); });
}

void FontModel::Shift(qsizetype glyph, int dx, int dy) {
    EditGlyph(glyph, [&](GlyphCell& cell) { cell.Shift(dx, dy); });
}

void FontModel::Clear(qsizetype glyph) {
    EditGlyph(glyph, [](GlyphCell& cell) { cell.Clear(); });
}

void FontModel::BeginStroke() {
    inStroke_ = true;
    // Makes the first change of this stroke push a step of its own instead of joining the step
    // before it.
    strokeRecorded_ = false;
}

void FontModel::EndStroke() { inStroke_ = false; }

FontShape FontModel::OwnMetrics() const {
    // The shape a metrics change starts from. Callers replace the whole Shape with it, so
    // TakeNamesOf has to carry over what must outlive a shape freshly made from the cell size.
    return state_.Shape.HasMetrics ? state_.Shape : [this] {
        FontShape shape = FontShape::CellMetrics(Width(), Height());
        shape.TakeNamesOf(state_.Shape);
        return shape;
    }();
}

void FontModel::SetMetrics(qsizetype glyph, const GlyphMetrics& metrics) {
    if (glyph < 0 || glyph >= Size() || MetricsOf(glyph) == metrics) return;
    EditWhole([&](State& state) {
        state.Shape = OwnMetrics();
        // A glyph that equals the common metrics needs no entry; dropping it lets later changes to
        // Common reach the glyph.
        if (metrics == state.Shape.Common) {
            state.Shape.Glyphs.remove(Character(glyph));
        } else {
            state.Shape.Glyphs.insert(Character(glyph), metrics);
        }
    });
}

void FontModel::SetLineMetrics(qint32 ascent, qint32 descent) {
    // Compares the values in effect, so confirming those derived from the cell does not give the
    // font metrics of its own.
    if (ascent == Ascent() && descent == Descent()) return;
    EditWhole([&](State& state) {
        state.Shape = OwnMetrics();
        state.Shape.Ascent = ascent;
        state.Shape.Descent = descent;
    });
}

bool FontModel::Resize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxCellSide || height > kMaxCellSide) return false;
    if (width == Width() && height == Height()) return true;
    // Negative when the cell shrinks. From height 16 to 20 it is 4: an OffsetY and an Ascent of 12
    // both become 16, and Descent is untouched.
    const int rowsAbove = height - Height();
    const int oldWidth = Width();
    EditWhole([&](State& state) {
        for (GlyphCell& glyph : state.Glyphs) glyph = glyph.Resized(width, height, rowsAbove);
        state.Width = width;
        state.Height = height;
        // Metrics derived from the cell follow the new size by themselves.
        if (!state.Shape.HasMetrics) return;
        // The cell's top moves away from the baseline by the rows added.
        auto move = [&](GlyphMetrics& m) {
            m.OffsetY += rowsAbove;
            // Going from width 8 to 10, an advance of 8 becomes 10 but one of 7 stays 7.
            if (m.Advance == oldWidth) m.Advance = width;
        };
        move(state.Shape.Common);
        for (GlyphMetrics& m : state.Shape.Glyphs) move(m);
        state.Shape.Ascent += rowsAbove;
    });
    return true;
}

std::optional<FontModel::CharacterFault> FontModel::CharacterProblem(char32_t c) const {
    if (!GlyphSet::Drawable(c)) return CharacterFault::NotDrawable;
    if (IndexOf(c) >= 0) return CharacterFault::Taken;
    return std::nullopt;
}

std::optional<FontModel::CharacterFault> FontModel::Add(char32_t c) {
    if (auto problem = CharacterProblem(c)) return problem;
    EditWhole([&](State& state) {
        state.Characters.append(c);
        state.Glyphs.append(GlyphCell(Width(), Height()));
    });
    return std::nullopt;
}

void FontModel::Remove(qsizetype glyph) {
    if (glyph < 0 || glyph >= Size()) return;
    EditWhole([&](State& state) {
        // Must come before the removals, which would put another character at this index. Leaving
        // the entry would give the old metrics to the same character if it were added again.
        state.Shape.Glyphs.remove(state.Characters[glyph]);
        state.Characters.removeAt(glyph);
        state.Glyphs.removeAt(glyph);
    });
}

void FontModel::MoveGlyph(qsizetype from, qsizetype to) {
    if (from < 0 || from >= Size() || to < 0 || to >= Size() || from == to) return;
    EditWhole([&](State& state) {
        // Both lists must move alike, since a character and its cell are matched by index alone.
        state.Characters.move(from, to);
        state.Glyphs.move(from, to);
    });
}

std::optional<FontModel::CharacterFault> FontModel::Duplicate(qsizetype glyph, char32_t into) {
    if (!GlyphSet::Drawable(into)) return CharacterFault::NotDrawable;
    const qsizetype target = IndexOf(into);
    // An index outside the font is reported as SameGlyph too.
    if (target == glyph || glyph < 0 || glyph >= Size()) return CharacterFault::SameGlyph;
    const GlyphMetrics metrics = MetricsOf(glyph);
    EditWhole([&](State& state) {
        if (target < 0) {
            state.Characters.append(into);
            state.Glyphs.append(state.Glyphs[glyph]);
        } else {
            state.Glyphs[target] = state.Glyphs[glyph];
        }
        // Copies the metrics only if the source has an entry of its own. Otherwise any entry of
        // the target is removed, so that it falls back just as the source does.
        if (state.Shape.HasMetrics && state.Shape.Glyphs.contains(state.Characters[glyph])) {
            state.Shape.Glyphs.insert(into, metrics);
        } else {
            state.Shape.Glyphs.remove(into);
        }
    });
    return std::nullopt;
}

void FontModel::EditGlyph(qsizetype glyph, const std::function<void(GlyphCell&)>& change) {
    if (glyph < 0 || glyph >= Size()) return;
    GlyphCell after = state_.Glyphs[glyph];
    change(after);
    if (after == state_.Glyphs[glyph]) return;
    // A stroke that stays on one glyph is one step, however many pixels it paints.
    if (inStroke_ && strokeRecorded_ && done_ > 0 && steps_[done_ - 1].Glyph == glyph &&
        !steps_[done_ - 1].WholeBefore) {
        // Before keeps the pixels from the start of the stroke, so one undo takes it all back. A
        // stroke going from glyph A to B and back to A makes three steps, as only the latest step
        // is extended.
        steps_[done_ - 1].After = after;
        // The font was saved in mid-stroke; the step now leads to other pixels, so no point of the
        // history matches the saved font.
        if (saved_ == done_) saved_ = -1;
    } else {
        Push({glyph, state_.Glyphs[glyph], after, std::nullopt, std::nullopt});
        strokeRecorded_ = inStroke_;
    }
    // The state must change before the strip is patched, because UpdateStripCell reads the cell
    // from it.
    state_.Glyphs[glyph] = std::move(after);
    UpdateStripCell(glyph);
}

void FontModel::EditWhole(const std::function<void(State&)>& change) {
    // Qt lists share their data until written to, so this copy and those kept in the step do not
    // duplicate the untouched cells.
    State after = state_;
    change(after);
    if (after == state_) return;
    Push({-1, {}, {}, state_, after});
    strokeRecorded_ = false;
    state_ = std::move(after);
    strip_ = PixelImage();
}

void FontModel::Push(Step step) {
    // A new change discards the steps that were undone. If the saved point lay among them, it can
    // no longer be reached.
    steps_.resize(size_t(done_));
    if (saved_ > done_) saved_ = -1;
    steps_.push_back(std::move(step));
    ++done_;
    if (qsizetype(steps_.size()) > kMaxSteps) {
        steps_.erase(steps_.begin());
        --done_;
        // Dropping the oldest step moves all positions down by one: a saved_ of 120 becomes 119,
        // while 0 becomes -1 because undo cannot get back there.
        saved_ = saved_ > 0 ? saved_ - 1 : -1;
    }
}

void FontModel::Apply(const Step& step, bool forward) {
    if (step.WholeBefore) {
        state_ = forward ? *step.WholeAfter : *step.WholeBefore;
        strip_ = PixelImage();
        return;
    }
    // The index still fits: steps are replayed strictly in order, so the glyphs stand as they did
    // when the step was recorded.
    state_.Glyphs[step.Glyph] = forward ? step.After : step.Before;
    UpdateStripCell(step.Glyph);
}

std::optional<qsizetype> FontModel::Undo() {
    if (!CanUndo()) return std::nullopt;
    // Ends the stroke, so that later changes cannot be merged into a step from before the undo.
    inStroke_ = false;
    --done_;
    Apply(steps_[size_t(done_)], false);
    return steps_[size_t(done_)].Glyph;
}

std::optional<qsizetype> FontModel::Redo() {
    if (!CanRedo()) return std::nullopt;
    inStroke_ = false;
    Apply(steps_[size_t(done_)], true);
    ++done_;
    return steps_[size_t(done_ - 1)].Glyph;
}

FontRecord FontModel::Record(const QString& bitmapPath) const {
    // Run first because it sets key_ and perRow_, which are read below. A later edit may choose
    // another key, so a record belongs with the strip of the same moment.
    Strip();
    FontRecord font;
    font.BitmapPath = bitmapPath;
    font.Charset = Characters();
    font.GlyphWidth = qint16(Width());
    font.GlyphHeight = qint16(Height());
    font.Kind = kind_;
    font.KeyColor = FromRgb(key_);
    font.CompareMode = compare_;
    // 0 means that all cells stand in one row.
    font.StripColumns = perRow_ < Size() ? qint32(perRow_) : 0;
    font.Shape = state_.Shape;
    return font;
}

const PixelImage& FontModel::Strip() const {
    if (!strip_.IsNull()) return strip_;
    QSet<Rgb> used;
    for (const GlyphCell& glyph : state_.Glyphs) {
        for (int y = 0; y < glyph.Height(); ++y) {
            for (int x = 0; x < glyph.Width(); ++x) used.insert(glyph.Pixel({x, y}));
        }
    }
    // Magenta, as the folder writer prefers, else the first colour no pixel has.
    key_ = MakeRgb(255, 0, 255);
    while (used.contains(key_)) key_ = (key_ + 1) | 0xFF000000u;
    const qint64 stride = qint64(Width()) + 1;
    // An empty font still gets a strip of one blank cell, which also keeps perRow_ from being 0
    // where UpdateStripCell divides by it.
    const qsizetype cells = std::max<qsizetype>(Size(), 1);
    // The last cell needs no gap, hence the - 1. If the limit were 100 and the stride 9, a row
    // would hold 101 / 9 = 11 cells, 98 pixels wide; a twelfth would make it 107.
    perRow_ = cells * stride - 1 <= FontFolderWriter::kMaxStripSide
                  ? cells
                  : std::max<qsizetype>((FontFolderWriter::kMaxStripSide + 1) / stride, 1);
    // Rounds up: 25 cells at 11 per row take 3 rows.
    const qsizetype rows = (cells + perRow_ - 1) / perRow_;
    strip_ = PixelImage(int(std::min<qsizetype>(cells, perRow_) * stride - 1),
                        int(rows * (Height() + 1)), PixelImage::Format::Rgb32);
    // The gaps between cells are not painted again, so they keep the key colour from here.
    strip_.Fill(key_);
    for (qsizetype g = 0; g < Size(); ++g) UpdateStripCell(g);
    return strip_;
}

void FontModel::UpdateStripCell(qsizetype glyph) const {
    if (strip_.IsNull()) return;
    const GlyphCell& cell = state_.Glyphs[glyph];
    const qint64 stride = qint64(Width()) + 1;
    // With 11 cells of 8 by 16 per row, glyph 12 is the second cell of the second row: left is 9
    // and top is 17 + 1 = 18.
    const int left = int((glyph % perRow_) * stride);
    const int top = int((glyph / perRow_) * (Height() + 1) + 1);
    for (int y = 0; y < Height(); ++y) {
        auto* line = reinterpret_cast<Rgb*>(strip_.Row(top + y)) + left;
        for (int x = 0; x < Width(); ++x) {
            const Rgb pixel = cell.Pixel({x, y});
            if (pixel == key_) {
                // The glyph took the key colour: the strip needs another.
                strip_ = PixelImage();
                // Rebuilds every cell with a key no pixel uses, so this branch is not taken again
                // during the rebuild. The return is needed because line still points into the
                // discarded picture.
                Strip();
                return;
            }
            line[x] = pixel == 0 ? key_ : pixel;
        }
    }
}

}  // namespace glyphoria
