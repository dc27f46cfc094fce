// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
#include <optional>

#include <QIODevice>
#include <QString>

#include "base/Failure.h"
#include "base/PixelImage.h"
#include "picturefiles/BmpForm.h"
#include "picturefiles/PictureFormat.h"
#include "render/PictureJob.h"
#include "render/PngBandWriter.h"

namespace glyphoria {

class OutputBatch;

// How a picture file is written.
struct PictureFileOptions {
    bool Transparent = false;  // PNG only: the mask's background clear
    int PngLevel = PngOptions::kDefaultLevel;
    int Workers = 0;  // threads that draw and compress; 0 as many as pay
    // BMP only: bits a pixel, 24 or a palette of 1, 4 or 8 bits for the
    // colours the picture can hold (BmpForm::kAuto: the fewest that do).
    int BmpBits = BmpForm::kDirectBits;
    // Hears the picture rows written and their total as the file grows, on
    // the calling thread: for a progress indicator.
    std::function<void(qint64 done, qint64 total)> RowsDone;
    // PNG only: the writer's streams and buffers, kept by a caller that
    // writes many pictures (see PngOptions::Workspace).
    PngWorkspace* Workspace = nullptr;
    // What the files of a run share (see OutputBatch), kept by a caller that
    // writes many; none: each file finds its folder on its own.
    OutputBatch* Batch = nullptr;
};

// A PictureJob's picture written as a file: BMP (24-bit or a palette,
// through the BMP stream writer, band by band) or PNG (the PNG band writer: the smallest
// exact form, band by band, transparent if asked), for every front end.
namespace PictureFile {

// Nothing when the picture can be made and written in the format; otherwise
// why not (the strip, the frame, a size the format cannot hold, colours
// that the BMP bits asked for cannot hold).
[[nodiscard]] std::optional<Failure> Check(const PictureJob& job, PictureFormat::Type format,
                                           const PictureFileOptions& options = {});

// Writes the picture to the device.
[[nodiscard]] std::optional<Failure> Write(const PictureJob& job, QIODevice& device,
                                           PictureFormat::Type format,
                                           const PictureFileOptions& options);

// Writes the picture to the file under a temporary name beside it, renamed
// over it when complete: a failure leaves no half picture and harms no file
// of that name. The failure's Path is the file.
[[nodiscard]] std::optional<Failure> Save(const PictureJob& job, const QString& path,
                                          PictureFormat::Type format,
                                          const PictureFileOptions& options);

// Writes a picture already in memory (the window's, as shown, or a strip
// made elsewhere) to the file under a temporary name beside it, renamed over
// it when complete: BMP 24-bit (BmpEncoder), PNG through the PNG band writer
// with its transparency when it is Argb32. A failure names the file. Both
// state PictureFormat::kPixelsPerMetre, as every picture file the program
// writes.
[[nodiscard]] std::optional<Failure> SaveImage(const PixelImage& picture, const QString& path,
                                               PictureFormat::Type format = PictureFormat::kBmp,
                                               const PictureFileOptions& options = {});

// A picture already in memory as the bytes of a whole file, for files that
// are written together (OutputFileSet, FolderReplacement): BMP in
// BmpEncoder's form stating pixelsPerMetre, PNG as SaveImage writes it.
Result<QByteArray> EncodeImage(const PixelImage& picture, PictureFormat::Type format,
                               int pixelsPerMetre = PictureFormat::kPixelsPerMetre);

}  // namespace PictureFile

}  // namespace glyphoria
