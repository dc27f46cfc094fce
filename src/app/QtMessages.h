// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QWidget>

#include "ui/Messages.h"

namespace glyphoria::app {

// Message boxes as QMessageBox draws them; the end of the program through
// std::exit once pending output is written.
class QtMessages : public ui::Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}

    void SetParent(QWidget* parent) { parent_ = parent; }

    void Show(const QString& text, Style style, const QString& caption = QString()) override;
    [[noreturn]] void EndProgram(int exitCode = 0) override;

private:
    QWidget* parent_;
};

}  // namespace glyphoria::app
