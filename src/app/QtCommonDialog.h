// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QFileDialog>
#include <QStringList>
#include <QWidget>

#include "ui/CommonDialog.h"

namespace glyphoria::app {

// The window's dialogs as Qt draws them: QFileDialog for Open and Save,
// QColorDialog for the colours.
class QtCommonDialog : public ui::CommonDialog {
public:
    explicit QtCommonDialog(QWidget* parent = nullptr) : parent_(parent) {}

    void SetParent(QWidget* parent) { parent_ = parent; }

    bool ShowOpen() override;
    bool ShowSave() override;
    bool ShowColor() override;

    // "Text Files(*.txt)|*.txt|All(*.*)|*.*" as Qt's name filters:
    // "Text Files (*.txt)", "All (*.*)"; a pair's pattern list may hold ";".
    static QStringList ToQtFilters(const QString& filter);

private:
    bool ShowFileDialog(bool forSaving);
    static void KeepTypeExtension(QFileDialog& dialog);

    QWidget* parent_;
};

}  // namespace glyphoria::app
