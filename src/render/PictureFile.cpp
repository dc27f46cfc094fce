// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/PictureFile.h"

#include <QBuffer>

#include "files/OutputFile.h"
#include "picturefiles/BmpEncoder.h"
#include "render/BmpStreamWriter.h"

namespace glyphoria::PictureFile {

namespace {

// The PNG picture of the job, drawn band by band from its bands (and its
// mask's), with the colours it can hold.
struct PngOfJob {
    // Mask is filled first because FromBands is given its address; an opaque picture passes
    // nullptr and the job's plain colours.
    PngOfJob(const PictureJob& job, bool transparent) {
        if (transparent) Mask.emplace(job.MaskBands());
        Picture = PngBandWriter::FromBands(job.Bands(), Mask ? &*Mask : nullptr,
                                           transparent ? job.TransparentColours() : job.Colours());
    }
    // Declared before Picture and so destroyed after it: the pointer given to FromBands stays
    // valid as long as Picture lives.
    std::optional<BandedRender> Mask;
    PngPicture Picture;
};

PngOptions PngOptionsOf(const PictureFileOptions& options) {
    PngOptions png;
    png.Level = options.PngLevel;
    png.Workers = options.Workers;
    png.RowsDone = options.RowsDone;
    png.Workspace = options.Workspace;
    return png;
}

// Writes through `write` into the file under a temporary name.
[[nodiscard]] std::optional<Failure> SaveThrough(
    const QString& path, OutputBatch* batch,
    const std::function<std::optional<Failure>(QIODevice&)>& write) {
    OutputFile file(path, PendingFile::Temporary::Unnamed, batch);
    if (auto failure = file.Open()) return failure->InFile(path);
    if (auto failure = write(file.Device())) {
        // The file knows the system's reason of a failed write best.
        if (auto reason = file.WriteFailure()) return reason->InFile(path);
        return failure->InFile(path);
    }
    if (auto failure = file.Commit()) return failure->InFile(path);
    return std::nullopt;
}

// The BMP form of the bits asked for, with the colours the picture can hold.
Result<BmpForm> BmpFormOf(const PictureJob& job, const PictureFileOptions& options) {
    if (options.BmpBits == BmpForm::kDirectBits) return BmpForm();
    return BmpForm::For(job.Colours(), options.BmpBits);
}

// Why a picture held in memory makes no BMP file: its size, or the memory.
Failure TooLargeForBmp(const PixelImage& picture) {
    if (auto failure = BmpStreamWriter::CheckSize(picture.Width(), picture.Height()))
        return *failure;
    return {kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "too large to hold in memory"), {})};
}

}  // namespace

std::optional<Failure> Check(const PictureJob& job, PictureFormat::Type format,
                             const PictureFileOptions& options) {
    if (auto failure = job.Check()) return failure;
    if (format == PictureFormat::kBmp) {
        const Result<BmpForm> form = BmpFormOf(job, options);
        if (!form) return form.Error();
        return job.CheckWritable(form.Value());
    }
    const PngOfJob png(job, false);
    return PngBandWriter(png.Picture, PngOptions{}).CheckWritable();
}

std::optional<Failure> Write(const PictureJob& job, QIODevice& device, PictureFormat::Type format,
                             const PictureFileOptions& options) {
    if (format == PictureFormat::kBmp) {
        // The BMP writer checks the size for itself.
        if (auto failure = job.Check()) return failure;
        const Result<BmpForm> form = BmpFormOf(job, options);
        if (!form) return form.Error();
        return job.WriteBmp(device, 0, options.Workers, form.Value(), options.RowsDone);
    }
    // The PNG writer checks the size for itself, before its first byte.
    if (auto failure = job.Check()) return failure;
    const PngOfJob png(job, options.Transparent);
    return PngBandWriter(png.Picture, PngOptionsOf(options)).Write(device);
}

std::optional<Failure> Save(const PictureJob& job, const QString& path, PictureFormat::Type format,
                            const PictureFileOptions& options) {
    // A picture that cannot be made is refused before the file is touched.
    if (auto failure = Check(job, format, options)) return failure->InFile(path);
    return SaveThrough(path, options.Batch,
                       [&](QIODevice& device) { return Write(job, device, format, options); });
}

std::optional<Failure> SaveImage(const PixelImage& picture, const QString& path,
                                 PictureFormat::Type format, const PictureFileOptions& options) {
    OutputFile file(path, PendingFile::Temporary::Unnamed, options.Batch);
    if (auto failure = file.Open()) return failure;
    if (format == PictureFormat::kPng) {
        const PngPicture png = PngBandWriter::FromImage(picture);
        if (auto failure = PngBandWriter(png, PngOptionsOf(options)).Write(file.Device())) {
            // The file knows the system's reason of a failed write best.
            if (auto reason = file.WriteFailure()) return reason;
            return failure->InFile(path);
        }
        return file.Commit();
    }
    const QByteArray bmp = BmpEncoder::Encode(picture, PictureFormat::kPixelsPerMetre);
    if (bmp.isEmpty()) return TooLargeForBmp(picture).InFile(path);
    if (auto failure = file.WriteBytes(bmp)) return failure;
    return file.Commit();
}

Result<QByteArray> EncodeImage(const PixelImage& picture, PictureFormat::Type format,
                               int pixelsPerMetre) {
    if (format == PictureFormat::kBmp) {
        QByteArray bmp = BmpEncoder::Encode(picture, pixelsPerMetre);
        if (bmp.isEmpty()) return TooLargeForBmp(picture);
        return bmp;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (auto failure = PngBandWriter(PngBandWriter::FromImage(picture), PngOptions{}).Write(buffer))
        return *failure;
    return png;
}

}  // namespace glyphoria::PictureFile
