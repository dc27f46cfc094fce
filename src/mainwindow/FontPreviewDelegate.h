// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QStyledItemDelegate>

namespace glyphoria::mainwindow {

// A row of the font list: the font's own picture (its decoration) pixel for
// pixel, never scaled, cut to the row's width, and its name below in the
// window's font, for the fonts that cannot draw their own name.
class FontPreviewDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int kPadding = 2;
};

}  // namespace glyphoria::mainwindow
