// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/FontChooser.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "mainwindow/FontPreviewDelegate.h"

namespace glyphoria::mainwindow {

FontChooser::FontChooser(QWidget* parent) : QWidget(parent) {
    // The list shows the filtered model, so its row numbers are not catalogue positions;
    // SelectPosition and CurrentRowChanged convert between them.
    filtered_.setSourceModel(&fonts_);
    filtered_.setFilterCaseSensitivity(Qt::CaseInsensitive);
    filtered_.setFilterRole(Qt::DisplayRole);

    filterLabel_ = new QLabel(tr("Fin&d font:"), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("FontFilter"));
    filter_->setClearButtonEnabled(true);
    filter_->setPlaceholderText(tr("part of a name"));
    filter_->setAccessibleName(tr("Find font"));
    filter_->setAccessibleDescription(
        tr("shows only the fonts whose names hold this text; Enter or Down goes to the list"));
    // The buddy makes the label's Alt+D shortcut move the focus to the box.
    filterLabel_->setBuddy(filter_);

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("FontList"));
    list_->setModel(&filtered_);
    // A view does not own its delegate, so the list is made its parent to have it deleted.
    list_->setItemDelegate(new FontPreviewDelegate(list_));
    // Every row as tall as the others: the list measures none of them, and
    // draws the pictures of the rows it shows only.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setAccessibleName(tr("Fonts"));
    list_->setAccessibleDescription(
        tr("each font drawn in itself; choosing one draws the document in it"));

    mapLabel_ = new QLabel(tr("Gl&yphs:"), this);
    map_ = new GlyphMap(this);
    map_->setObjectName(QStringLiteral("GlyphMap"));
    map_->setAccessibleName(tr("Characters of the font"));
    mapLabel_->setBuddy(map_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(filterLabel_);
    layout->addWidget(filter_);
    layout->addWidget(list_, 3);
    layout->addWidget(mapLabel_);
    layout->addWidget(map_, 2);
    setTabOrder(filter_, list_);
    setTabOrder(list_, map_);

    // The line edit gets its key presses first, so Down has to be caught by a filter.
    filter_->installEventFilter(this);
    connect(filter_, &QLineEdit::textChanged, this, &FontChooser::FilterChanged);
    connect(filter_, &QLineEdit::returnPressed, this, &FontChooser::ChooseFirstMatch);
    // Must follow setModel, which gives the list a new selection model; setting a model again
    // would lose this connection.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FontChooser::CurrentRowChanged);
    connect(map_, &GlyphMap::characterChosen, this, &FontChooser::characterChosen);
}

// While following_ is set, CurrentRowChanged ignores the list's moves, so showing the window's
// choice does not come back to it as fontChosen.
void FontChooser::Follow(const QList<FontRecord>& fonts, int position, const FontRecord& current) {
    following_ = true;
    fonts_.SetFonts(fonts);
    // A changed catalogue resets the model and drops the current row, so the row is selected again
    // even at an unchanged position. Otherwise the list keeps its selection and scroll place.
    if (position != position_ || !list_->currentIndex().isValid()) SelectPosition(position);
    following_ = false;
    // Set every time, since the font may have been edited while its position stayed the same.
    map_->SetFont(current);
}

void FontChooser::SelectPosition(int position) {
    position_ = position;
    // Position 3 is source row 2; if the filter hides only the second font, that is row 1 in the
    // list. Position 0 or a hidden font gives an invalid index.
    const QModelIndex shown = filtered_.mapFromSource(fonts_.index(position - 1));
    if (shown.isValid()) {
        list_->setCurrentIndex(shown);
        list_->scrollTo(shown);
    } else {
        // position_ is kept, so the font is selected again once the filter lets it through.
        list_->selectionModel()->clear();  // filtered out
    }
}

void FontChooser::FilterChanged(const QString& text) {
    // Filtering out the current row can make the view move to a neighbour, which must not count as
    // the user's choice.
    following_ = true;
    filtered_.setFilterFixedString(text);
    SelectPosition(position_);
    following_ = false;
}

void FontChooser::ChooseFirstMatch() {
    if (filtered_.rowCount() == 0) return;
    // A current font that still matches stays, and nothing is emitted. Otherwise the first match
    // becomes current, and CurrentRowChanged reports it as chosen.
    const QModelIndex first =
        list_->currentIndex().isValid() ? list_->currentIndex() : filtered_.index(0, 0);
    list_->setCurrentIndex(first);
    list_->setFocus(Qt::OtherFocusReason);
}

bool FontChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        ChooseFirstMatch();
        // The key is used up here, so the line edit does not see it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FontChooser::CurrentRowChanged(const QModelIndex& current) {
    if (following_ || !current.isValid()) return;
    const int position = filtered_.mapToSource(current).row() + 1;
    if (position == position_) return;
    // Stored before the signal, so a Follow called in answer with this position finds it already
    // current and leaves the list alone.
    position_ = position;
    emit fontChosen(position);
}

}  // namespace glyphoria::mainwindow
