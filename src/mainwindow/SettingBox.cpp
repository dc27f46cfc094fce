// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/SettingBox.h"

#include <QFocusEvent>

namespace glyphoria::ui {

SettingBox::SettingBox(QWidget* parent) : QLineEdit(parent) {}

void SettingBox::MarkInvalid(const QString& reason) {
    markedInvalid_ = true;
    setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #d00000; background: #fff0f0; }"));
    setToolTip(reason);
    setProperty("invalid", true);
}

void SettingBox::ClearMark() {
    markedInvalid_ = false;
    setStyleSheet(QString());
    setToolTip(QString());
    setProperty("invalid", false);
}

void SettingBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    emit lostFocus();
}

}  // namespace glyphoria::ui
