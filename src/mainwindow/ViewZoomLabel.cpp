// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/ViewZoomLabel.h"

#include <QLocale>

#include "mainwindow/PictureBox.h"

namespace glyphoria::mainwindow {

ViewZoomLabel::ViewZoomLabel(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void ViewZoomLabel::Follow(const PictureBox* box) {
    // With the label as context object, the connection ends when the label is destroyed.
    connect(box, &PictureBox::viewChanged, this, [this, box] { ShowView(*box); });
    // The signal tells only of later changes; without this call the label stays empty until the
    // first one.
    ShowView(*box);
}

void ViewZoomLabel::ShowView(const PictureBox& box) {
    // Three significant digits without trailing zeros: 2.0 gives "2", 1.3 gives "1.3", with a
    // point in every locale.
    const QString factor = QLocale::c().toString(box.ShownFactor(), 'g', 3);
    const bool fit = box.View().IsFit();
    setText(fit ? tr("View fit %1x").arg(factor) : tr("View %1x").arg(factor));
    setAccessibleName(fit ? tr("View zoom %1x, fitted to the box").arg(factor)
                          : tr("View zoom %1x").arg(factor));
    setToolTip(
        tr("How large the picture is shown; Save and Copy keep the picture's own zoom. "
           "Ctrl+wheel or Ctrl++ and Ctrl+- change it, Ctrl+0 fits the picture in the "
           "box, Ctrl+1 shows its actual pixels."));
}

}  // namespace glyphoria::mainwindow
