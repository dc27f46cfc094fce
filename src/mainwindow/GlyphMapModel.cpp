// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/GlyphMapModel.h"

#include <algorithm>

#include "fonts/SharedState.h"
#include "render/GlyphLookup.h"
#include "render/PictureJob.h"
#include "ui/QtPicture.h"

namespace glyphoria::mainwindow {

// Turns a font into a flat list of rows, one for each distinct character, and supplies their
// pictures and texts. SetFont fills two parallel lists, the characters and their cells in the
// strip, and a row number indexes both. Pictures are drawn on demand by Cell and kept by row
// number, so they hold for one font only.
void GlyphMapModel::SetFont(const FontRecord& font) {
    if (font == font_) return;
    beginResetModel();
    font_ = font;
    characters_.clear();
    glyphs_.clear();
    const GlyphLookup lookup(font);
    cellCount_ = lookup.Size();
    for (qint32 glyph = 0; glyph < lookup.Size(); ++glyph) {
        const char32_t c = lookup.CharacterOf(glyph);
        // Find names the cell that stands for a character. If cells 3 and 7 both hold "A" and Find
        // gives 3, cell 7 gets no row, and later row numbers fall behind their cell numbers.
        if (lookup.Find(c) != glyph) continue;
        characters_.append(c);
        glyphs_.append(glyph);
    }
    // Dropped before the reset ends, or views would get the old font's pictures for the new rows.
    cells_.clear();
    endResetModel();
}

int GlyphMapModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(characters_.size());
}

QVariant GlyphMapModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= characters_.size()) return QVariant();
    switch (role) {
        case Qt::DecorationRole:
            return Cell(index.row());
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            return Description(index.row());
        case Qt::AccessibleDescriptionRole:
            return CellDescription(index.row());
        case Qt::SizeHintRole:
            return CellSize();
        default:
            return QVariant();
    }
}

QString GlyphMapModel::Text(int row) const {
    const char32_t c = Character(row);
    return QString::fromUcs4(&c, 1);
}

QString GlyphMapModel::Code(int row) const {
    const char32_t c = Character(row);
    // The width is a minimum: 0x41 gives "U+0041", 0x1F600 "U+1F600", and 0x10FFFF keeps its six
    // digits. toUpper turns "20ac" into "20AC".
    return QStringLiteral("U+%1").arg(uint(c), c > 0xFFFF ? 5 : 4, 16, QLatin1Char('0')).toUpper();
}

QString GlyphMapModel::Description(int row) const {
    const char32_t c = Character(row);
    const QString code = Code(row);
    // Blanks and controls have no shape to name.
    const QChar::Category category = QChar::category(c);
    // Qt counts a space as printable, hence the second test.
    const bool seen = QChar::isPrint(c) && category != QChar::Separator_Space;
    return seen ? Text(row) + QStringLiteral(", ") + code : code;
}

QString GlyphMapModel::CellDescription(int row) const {
    return tr("%1, cell %2 of %3 in the font")
        .arg(Code(row))
        .arg(glyphs_.value(row) + 1)
        .arg(cellCount_);
}

int GlyphMapModel::Enlargement() const {
    const int tallest = std::max<int>({font_.GlyphHeight, font_.GlyphWidth, 1});
    // Whole division: 8 pixels give 3, 5 give 4, and 30 give 0, which is raised to 1. The 1 in the
    // maximum above keeps an empty font from dividing by zero.
    return std::clamp(kReadableHeight / tallest, 1, 4);
}

QSize GlyphMapModel::CellSize() const {
    const int enlargement = Enlargement();
    return QSize((std::max<int>(font_.GlyphWidth, 1) + 2 * kMargin) * enlargement,
                 (std::max<int>(font_.GlyphHeight, 1) + 2 * kMargin) * enlargement);
}

QImage GlyphMapModel::Cell(int row) const {
    if (const auto kept = cells_.constFind(row); kept != cells_.cend()) return *kept;
    // The character alone in a picture of one cell and its margins, in the
    // start colours, enlarged by the picture's own zoom.
    RenderSettings settings = SharedState::StartSettings(font_, true);
    settings.LeftMargin = settings.UpperMargin = kMargin;
    settings.Zoom = static_cast<qint16>(Enlargement());
    const QSize size = CellSize();
    const PictureJob job(Text(row), font_, settings,
                         PictureFrame::Window(size.width(), size.height()), &strips_);
    const Result<PixelImage> picture = job.Picture();
    // A failed drawing becomes a null image and is kept like the others, so it is not tried again
    // until the font changes.
    const QImage cell = picture ? ui::ToQImage(picture.Value()) : QImage();
    ++cellsDrawn_;
    cells_.insert(row, cell);
    return cell;
}

}  // namespace glyphoria::mainwindow
