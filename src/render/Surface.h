// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

#include "base/Colour.h"
#include "base/PixelImage.h"

namespace glyphoria {

// A picture surface: a persistent RGB image that keeps everything drawn into
// it, with the operations the renderer and the window draw with. Surfaces that
// size themselves take the size of every picture assigned to them.
class Surface {
public:
    enum class Sizing { Fixed, ToPicture };

    explicit Surface(Sizing sizing = Sizing::ToPicture, int width = 0, int height = 0);
    // A fixed-size surface over the picture's own pixels, not cleared: for a
    // picture about to be painted over whole.
    explicit Surface(PixelImage picture);

    // Fills the whole drawing area with the back colour.
    void Clear();
    Colour BackColor() const { return backColor_; }
    // Later clears use the colour; the surface is cleared to it at once.
    void SetBackColor(Colour colour);

    // Shows the picture at (0, 0); a self-sizing surface takes its size first.
    void SetPicture(const PixelImage& picture);
    // Takes the picture's pixels as everything drawn, and its size: for a
    // picture made elsewhere to be shown whole. The back colour stays.
    void Show(PixelImage picture);
    const PixelImage& Picture() const { return picture_; }

    // Reference operations: the picture box's pixel by pixel drawing, as the
    // render rule is written. The renderer draws whole rows instead
    // (GlyphStrip, PictureJob); the literal renderer of the tests draws
    // with these, and the two must agree.
    // The colour at (x, y), or kNoColour for a point outside the drawing area.
    Colour PixelAt(qint64 x, qint64 y) const;
    // Paints one pixel; a point outside is ignored.
    void SetPixel(qint64 x, qint64 y, Colour colour);

    // A copy of everything drawn so far (copies share pixels until written to).
    PixelImage Image() const { return image_; }
    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    void Resize(int width, int height);

    // Draws the whole picture into the rectangle: a whole-number enlargement
    // turns each pixel into a block, with no smoothing; clipped at the edges.
    void DrawPicture(const PixelImage& picture, qint64 x, qint64 y, qint64 width, qint64 height);

    // Direct access to the pixels.
    PixelImage& Pixels() { return image_; }

private:
    Sizing sizing_;
    Colour backColor_ = 0;
    PixelImage picture_;
    PixelImage image_;
};

}  // namespace glyphoria
