// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/RenderSurfaces.h"

namespace glyphoria {

std::optional<Failure> RenderText(const QString& text, const FontRecord& font,
                                  const RenderSettings& settings, RenderSurfaces& surfaces,
                                  StripCache* strips) {
    PictureFrame frame = PictureFrame::Window(surfaces.Output.Width(), surfaces.Output.Height());
    frame.Cleared = surfaces.Output.BackColor();
    return PresentPicture(PictureJob(text, font, settings, frame, strips), surfaces);
}

std::optional<Failure> PresentPicture(const PictureJob& job, RenderSurfaces& surfaces) {
    if (!job.Strip().IsNull() && job.Strip() != surfaces.StripShown) {
        surfaces.Strip.SetPicture(job.Strip());
        surfaces.StripShown = job.Strip();
    }
    // The drawing is made where the last one was, in Output's own pixels:
    // with zoom 1 it is the picture.
    PixelImage& drawing = surfaces.Output.Pixels();
    // Drawing shares them since the last render; once it lets go, nothing else
    // holds them. After a failure Drawing keeps the last drawing.
    if (!job.StripFailure()) surfaces.Drawing.SetPicture(PixelImage());
    if (auto failure = job.DrawDrawing(drawing)) return failure;
    if (!job.StripFailure()) surfaces.Drawing.SetPicture(drawing);
    if (job.Magnification().Magnifies()) surfaces.Output.Show(job.Enlarged(drawing));
    return job.StripFailure();
}

}  // namespace glyphoria
