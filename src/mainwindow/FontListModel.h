// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QList>

#include "fonts/FontRecord.h"

namespace glyphoria::mainwindow {

// The catalogue's fonts for a list that shows each in itself: a row a font,
// in catalogue order, its name as text and, as its picture, the name and a
// short sample drawn in that font by the one picture pipeline. A picture is
// drawn when a view first asks for it (only visible rows are asked) and kept
// until the catalogue changes, so that a catalogue of hundreds of fonts
// opens at once.
class FontListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Below the name in each font's own picture.
    static constexpr QStringView kSample = u"AaBbCc 0123";
    // The pictures are cut to this height; a tall font shows its top.
    static constexpr int kPreviewHeight = 40;

    using QAbstractListModel::QAbstractListModel;

    // A new catalogue: the pictures kept go. The same list again keeps them.
    void SetFonts(const QList<FontRecord>& fonts);
    const QList<FontRecord>& Fonts() const { return fonts_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The font's picture, drawn at the first call.
    QImage Preview(int row) const;
    // How many pictures were drawn since the model was made.
    int PreviewsDrawn() const { return previewsDrawn_; }

private:
    QList<FontRecord> fonts_;
    mutable QHash<int, QImage> previews_;
    mutable int previewsDrawn_ = 0;
};

}  // namespace glyphoria::mainwindow
