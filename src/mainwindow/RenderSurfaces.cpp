// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/RenderSurfaces.h"

namespace glyphoria {

std::optional<Failure> RenderText(const QString& text, const FontRecord& font,
                                  const RenderSettings& settings, RenderSurfaces& surfaces) {
    PictureFrame frame =
        PictureFrame::Window(surfaces.Picture2.ScaleWidth(), surfaces.Picture2.ScaleHeight());
    frame.Cleared = surfaces.Picture2.BackColor();
    return PresentPicture(PictureJob(text, font, settings, frame), surfaces);
}

std::optional<Failure> PresentPicture(const PictureJob& job, RenderSurfaces& surfaces) {
    if (!job.Strip().isNull()) surfaces.Picture1.SetPicture(job.Strip());
    // The drawing is made where the last one was, in Picture2's own pixels:
    // with zoom 1 it is the picture.
    QImage& drawing = surfaces.Picture2.Pixels();
    // buffer shares them since the last render; once it lets go, nothing else
    // holds them. After a failure buffer keeps the last drawing.
    if (!job.StripFailure()) surfaces.buffer.SetPicture(QImage());
    if (auto failure = job.DrawDrawing(drawing)) return failure;
    if (!job.StripFailure()) surfaces.buffer.SetPicture(drawing);
    if (job.Magnification().Magnifies()) surfaces.Picture2.Show(job.Enlarged(drawing));
    return job.StripFailure();
}

}  // namespace glyphoria
