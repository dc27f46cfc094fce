// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/FontListModel.h"

#include "fonts/SharedState.h"
#include "render/PictureJob.h"
#include "ui/QtPicture.h"

namespace glyphoria::mainwindow {

void FontListModel::SetFonts(const QList<FontRecord>& fonts) {
    if (fonts == fonts_) return;
    beginResetModel();
    fonts_ = fonts;
    previews_.clear();
    endResetModel();
}

int FontListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fonts_.size());
}

QVariant FontListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= fonts_.size()) return QVariant();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            return fonts_[index.row()].Name;
        case Qt::DecorationRole:
            return Preview(index.row());
        default:
            return QVariant();
    }
}

QImage FontListModel::Preview(int row) const {
    if (const auto kept = previews_.constFind(row); kept != previews_.cend()) return *kept;
    const FontRecord& font = fonts_[row];
    // In the start colours and margins, the picture fitted to the text, the
    // two lines a pixel apart; a font whose strip cannot be read shows its
    // cleared picture.
    const QString text = font.Name + QStringLiteral("\r\n") + kSample.toString();
    RenderSettings settings = SharedState::StartSettings(font, false);
    settings.LineGap = 1;
    const PictureJob job(text, font, settings, PictureFrame::Fitted());
    const Result<PixelImage> picture = job.Picture(qint64(4) << 20);
    QImage preview;
    if (picture) {
        const PixelImage& whole = picture.Value();
        preview =
            ui::ToQImage(whole.Copy(0, 0, whole.Width(), std::min(whole.Height(), kPreviewHeight)));
    }
    ++previewsDrawn_;
    previews_.insert(row, preview);
    return preview;
}

}  // namespace glyphoria::mainwindow
