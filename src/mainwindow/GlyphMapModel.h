// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QList>

#include "fonts/FontRecord.h"
#include "render/StripCache.h"

namespace glyphoria::mainwindow {

// The characters a font draws, for the glyph map: a cell of its strip a
// row, in strip order, each character once (the renderer draws a character
// with its first cell, so a later cell of the same one is never seen). A
// row's picture is the cell drawn by the one picture pipeline, enlarged to
// a readable size; it is drawn when a view first asks for it and kept while
// the font stays the same.
class GlyphMapModel : public QAbstractListModel {
    Q_OBJECT

public:
    // The cells are enlarged by whole numbers until about this tall.
    static constexpr int kReadableHeight = 24;
    static constexpr int kMargin = 1;  // pixels of back colour around a cell

    using QAbstractListModel::QAbstractListModel;

    void SetFont(const FontRecord& font);
    const FontRecord& Font() const { return font_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    char32_t Character(int row) const { return characters_.value(row); }
    // The character as text to insert, a surrogate pair where it needs one.
    QString Text(int row) const;
    // "A, U+0041": what a screen reader says and the tool tip shows.
    QString Description(int row) const;
    // "U+0041, cell 34 of 96 in the font": what a screen reader adds when
    // asked for more, the character's place in the font's strip.
    QString CellDescription(int row) const;
    // The size of every row's picture.
    QSize CellSize() const;
    // How many pictures were drawn since the model was made.
    int CellsDrawn() const { return cellsDrawn_; }

private:
    // "U+0041": the character's code point.
    QString Code(int row) const;
    QImage Cell(int row) const;
    int Enlargement() const;

    FontRecord font_;
    QList<char32_t> characters_;
    QList<qint32> glyphs_;  // each row's cell in the strip
    qint32 cellCount_ = 0;  // the strip's cells
    mutable StripCache strips_;
    mutable QHash<int, QImage> cells_;
    mutable int cellsDrawn_ = 0;
};

}  // namespace glyphoria::mainwindow
