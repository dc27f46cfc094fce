// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QScrollBar>

namespace glyphoria::mainwindow {

// A scroll bar that picks a value (the font, the zoom) rather than scrolling
// a view: it steps by one, applies a drag once the thumb is released, and
// shows a frame while it has the keyboard focus, which a style's scroll bar
// does not.
class SelectorBar : public QScrollBar {
    Q_OBJECT

public:
    explicit SelectorBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace glyphoria::mainwindow
