// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/GlyphMap.h"

#include <QKeyEvent>

namespace glyphoria::mainwindow {

// Shows a font's characters as a grid of pictures and reports the one the user picks. The view
// holds its own model; a click and the Enter keys both end in Choose, which sends the character's
// text with characterChosen. When the current cell changes, DescribeCurrent renews the text for
// screen readers.
GlyphMap::GlyphMap(QWidget* parent) : QListView(parent) {
    setModel(&model_);
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSpacing(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // A click chooses; "activated" would also fire on a double click or,
    // in some styles, on a single one, and insert twice.
    connect(this, &QAbstractItemView::clicked, this, &GlyphMap::Choose);
    // Connected after setModel, which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &GlyphMap::DescribeCurrent);
}

void GlyphMap::SetFont(const FontRecord& font) {
    if (font == model_.Font()) return;
    model_.SetFont(font);
    setIconSize(model_.CellSize());
    if (model_.rowCount() > 0) setCurrentIndex(model_.index(0));
    // The model's reset clears the current index without a signal, so for a font with no
    // characters this call is what empties the old description.
    DescribeCurrent();
}

void GlyphMap::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Choose(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void GlyphMap::Choose(const QModelIndex& index) {
    if (index.isValid()) emit characterChosen(model_.Text(index.row()));
}

void GlyphMap::DescribeCurrent() {
    const QModelIndex current = currentIndex();
    setAccessibleDescription(current.isValid()
                                 ? tr("%1; Enter or a click inserts it into the document")
                                       .arg(model_.Description(current.row()))
                                 : QString());
}

}  // namespace glyphoria::mainwindow
