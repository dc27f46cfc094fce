#pragma once

#include <QFrame>

#include "Surface.h"

// The output picture as the user sees it: the surface's image inside a
// 2-pixel sunken frame, one picture pixel to one logical pixel, never smoothed.
class PictureBox : public QFrame {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The surface shown; it belongs to the window and outlives this box.
    void SetSurface(const Surface* surface);
    // Shows what was last drawn into the surface.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Surface* surface_ = nullptr;
};
