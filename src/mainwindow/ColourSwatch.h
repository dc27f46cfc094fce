// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QWidget>

#include "base/Colour.h"

namespace glyphoria::mainwindow {

// A borderless patch of one colour that the user clicks (or presses Space or
// Enter on) to choose that colour anew. It takes the focus like a button, so
// a settings box left for it applies its value first.
class ColourSwatch : public QWidget {
    Q_OBJECT

public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    Colour BackColor() const { return backColor_; }
    void SetBackColor(Colour colour);
    // As a click does: for a screen reader's press.
    void Press() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Colour backColor_ = 0;
};

}  // namespace glyphoria::mainwindow
