// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/FontPreviewDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "mainwindow/FontListModel.h"

namespace glyphoria::mainwindow {

void FontPreviewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The selection and focus marks of the style, without its text and icon.
    item.text.clear();
    item.icon = QIcon();
    item.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect inner = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QImage preview = index.data(Qt::DecorationRole).value<QImage>();
    painter->save();
    painter->setClipRect(inner);
    if (!preview.isNull()) painter->drawImage(inner.topLeft(), preview);
    const QRect caption(inner.left(), inner.top() + FontListModel::kPreviewHeight + kPadding,
                        inner.width(), option.fontMetrics.height());
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                    Qt::ElideRight, caption.width()));
    painter->restore();
}

QSize FontPreviewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // One height for every row, so that the list never asks for a picture
    // to measure a row it does not show.
    return QSize(option.rect.width() > 0 ? option.rect.width() : 160,
                 FontListModel::kPreviewHeight + option.fontMetrics.height() + 3 * kPadding);
}

}  // namespace glyphoria::mainwindow
