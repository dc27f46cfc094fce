// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/PictureOutput.h"

#include <QFile>

#include "cli/OutputTarget.h"

namespace glyphoria::cli {

// Sends each picture down one of three ways, chosen from its path at each Write: into the standard
// output device, into a device opened by name, or into a file. The file way draws small window
// pictures whole and hands the rest to PictureFile::Save. All three share the options filled in
// here, which point at the workspace and batch this object owns. The request and the standard
// output device are held by reference and must outlive it.
PictureOutput::PictureOutput(const RenderRequest& request, QIODevice& standardOutput,
                             qint64 streamAboveBytes, RowsDone rowsDone)
    : request_(request),
      standardOutput_(standardOutput),
      streamAboveBytes_(streamAboveBytes),
      png_(std::make_unique<PngWorkspace>()),
      files_(std::make_unique<OutputBatch>()) {
    options_.RowsDone = std::move(rowsDone);
    options_.Workspace = png_.get();
    options_.Batch = files_.get();
    // BMP pictures have no transparency: --transparent leaves them opaque.
    options_.Transparent = request.Transparent && request.Format == PictureFormat::kPng;
    options_.PngLevel = request.PngLevel;
    options_.Workers = request.Threads;
    options_.BmpBits = request.BmpBits;
}

PictureFrame PictureOutput::Frame() const {
    return request_.Fit ? PictureFrame::Fitted()
                        : PictureFrame::Window(request_.Width, request_.Height);
}

bool PictureOutput::Whole(const PictureJob& job) const {
    // A picture held whole is written as 24-bit BMP only (BmpEncoder).
    const bool palette = request_.Format == PictureFormat::kBmp && request_.BmpBits != 24;
    // At four bytes a pixel and the default limit, 4096 x 4096 pixels take exactly 67108864 bytes
    // and are still drawn whole; one row more goes band by band.
    return !request_.Fit && !palette &&
           job.Width() * job.Height() * qint64(sizeof(Rgb)) <= streamAboveBytes_;
}

std::optional<Failure> PictureOutput::WriteToStandardOutput(const PictureJob& job) const {
    const QString name = QStringLiteral("standard output");
    // A failure found here returns before a byte is written to the stream, where nothing could be
    // taken back.
    if (auto failure = PictureFile::Check(job, request_.Format, options_)) {
        return failure->InFile(name);
    }
    if (auto failure = PictureFile::Write(job, standardOutput_, request_.Format, options_)) {
        return failure->InFile(name);
    }
    return std::nullopt;
}

std::optional<Failure> PictureOutput::WriteToDevice(const PictureJob& job,
                                                    const QString& path) const {
    if (auto failure = PictureFile::Check(job, request_.Format, options_)) {
        return failure->InFile(path);
    }
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly)) {
        // The path is put in by hand here, since this Failure is built on the spot and does not
        // pass through InFile.
        return Failure{kPermissionDenied, device.errorString(), path};
    }
    if (auto failure = PictureFile::Write(job, device, request_.Format, options_)) {
        return failure->InFile(path);
    }
    return std::nullopt;
}

std::optional<Failure> PictureOutput::Write(const PictureJob& job, const QString& path) {
    switch (OutputTarget::Of(path)) {
        case OutputTarget::Kind::StandardOutput:
            return WriteToStandardOutput(job);
        case OutputTarget::Kind::Discarded:
            return WriteToDevice(job, path);
        case OutputTarget::Kind::File:
            break;
    }
    if (!Whole(job)) return PictureFile::Save(job, path, request_.Format, options_);
    // Drawn whole and saved as the window saves the picture it shows.
    if (auto failure = PictureFile::Check(job, request_.Format, options_)) {
        return failure->InFile(path);
    }
    // The option is passed, not the request's flag: it is already false for BMP.
    const Result<PixelImage> picture = job.ShownPicture(options_.Transparent);
    if (!picture) return picture.Error().InFile(path);
    if (auto failure = PictureFile::SaveImage(picture.Value(), path, request_.Format, options_)) {
        return failure->InFile(path);
    }
    return std::nullopt;
}

}  // namespace glyphoria::cli
