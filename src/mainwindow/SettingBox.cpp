// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/SettingBox.h"

#include <QFocusEvent>
#include <QPainter>

#include "ui/PlainText.h"

namespace glyphoria::mainwindow {

SettingBox::SettingBox(QWidget* parent) : QLineEdit(parent) {}

void SettingBox::MarkInvalid(const QString& reason) {
    // Through the palette and painting, not a style sheet: a style sheet set
    // and cleared again leaves the box in another font. The tint is mixed
    // into the theme's own base colour, so the text stays readable on a dark
    // theme too.
    setPalette(QPalette());
    const QColor base = palette().color(QPalette::Base);
    const QColor red = QColor::fromRgb(kMarkColour);
    QPalette tinted;  // only the base colour set, the rest inherited
    tinted.setColor(QPalette::Base,
                    QColor((base.red() * 6 + red.red()) / 7, (base.green() * 6 + red.green()) / 7,
                           (base.blue() * 6 + red.blue()) / 7));
    setPalette(tinted);
    setToolTip(ui::PlainToolTip(reason));
    // A screen reader hears the reason in place of the hint.
    if (!markedInvalid_) description_ = accessibleDescription();
    setAccessibleDescription(reason);
    markedInvalid_ = true;
    setProperty("invalid", true);
    update();
}

void SettingBox::SetHint(const QString& hint) {
    hint_ = hint;
    if (!markedInvalid_) setToolTip(hint_);
}

void SettingBox::ClearMark() {
    if (markedInvalid_) setAccessibleDescription(description_);
    markedInvalid_ = false;
    setPalette(QPalette());  // inherits the window's again
    setToolTip(hint_);
    setProperty("invalid", false);
    update();
}

void SettingBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!markedInvalid_) return;
    QPainter painter(this);
    painter.setPen(QPen(QColor::fromRgb(kMarkColour), kMarkWidth));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void SettingBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    emit lostFocus();
}

}  // namespace glyphoria::mainwindow
