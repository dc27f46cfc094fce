// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/PictureOutput.h"

#include <unordered_set>
#include <utility>

#include <QImageWriter>

#include "render/BandedRender.h"
#include "render/FittedRender.h"
#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/OutputFile.h"
#include "render/PngBandWriter.h"
#include "render/Surface.h"
#include "render/TextLayout.h"
#include "render/TextRenderer.h"
#include "render/TransparencyMask.h"

namespace glyphoria {

// The picture band by band, with its mask when it is to be transparent.
struct PictureOutput::Bands {
    std::optional<BandedRender> Picture;
    std::optional<BandedRender> Mask;
    QList<QRgb> Colours;
};

namespace {

// The mask's strip is drawn as it is: white glyph pixels, black background.
FontRecord MaskFont(const FontRecord& font) {
    FontRecord mask = font;
    mask.Kind = kPicFont;
    mask.KeyColor = kNoColour;
    return mask;
}

// A cell's pixels, transparent (alpha 0) where its mask is clear.
void AddCellColours(const QImage& cell, const QImage* mask, std::unordered_set<QRgb>& seen,
                    QList<QRgb>& colours) {
    for (int y = 0; y < cell.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        const auto* shown = mask ? reinterpret_cast<const QRgb*>(mask->constScanLine(y)) : nullptr;
        for (int x = 0; x < cell.width(); ++x) {
            const bool clear = shown && (shown[x] & 0x00FFFFFFu) == 0;
            const QRgb colour = clear ? pixels[x] & 0x00FFFFFFu : pixels[x] | 0xFF000000u;
            if (seen.insert(colour).second) colours.append(colour);
        }
    }
}

// Every colour a picture drawn with the strip can hold, with its alpha when
// the picture is transparent: what the cells paint, what lies outside the
// strip and the cleared picture.
QList<QRgb> PaintedColours(const QImage& strip, const FontRecord& font,
                           const RenderSettings& settings, bool transparent) {
    const GlyphStrip glyphs(strip, font, settings);
    std::optional<GlyphStrip> mask;
    if (transparent) {
        mask.emplace(TransparencyMask::MaskStrip(strip, font), MaskFont(font), RenderSettings());
    }
    const QRgb back = ToQRgb(settings.BackColor);
    QList<QRgb> colours{transparent ? back & 0x00FFFFFFu : back};
    std::unordered_set<QRgb> seen(colours.begin(), colours.end());
    QImage cell(std::max<int>(font.GlyphWidth, 1), std::max<int>(font.GlyphHeight, 1),
                QImage::Format_RGB32);
    QImage maskCell = cell.copy();
    // What lies outside the strip shows glyph (FNT fonts with a key colour) or background.
    const QRgb outside = glyphs.Outside() | 0xFF000000u;
    const bool outsideShows = font.Kind == kFntFont && IsRealColour(font.KeyColor);
    const QRgb outsideColour = outsideShows || !transparent ? outside : outside & 0x00FFFFFFu;
    if (seen.insert(outsideColour).second) colours.append(outsideColour);
    const qint32 cells = GlyphLookup(font).Size();
    for (qint32 glyph = 0; glyph < cells && colours.size() <= 256; ++glyph) {
        glyphs.PaintCell(glyph, 0, font.GlyphHeight, 0, font.GlyphWidth, cell.bits(),
                         cell.bytesPerLine(), 4);
        if (mask) {
            mask->PaintCell(glyph, 0, font.GlyphHeight, 0, font.GlyphWidth, maskCell.bits(),
                            maskCell.bytesPerLine(), 4);
        }
        AddCellColours(cell, mask ? &maskCell : nullptr, seen, colours);
    }
    return colours;
}

Failure WithPath(Failure failure, const QString& path) {
    if (failure.Path.isEmpty()) failure.Path = path;
    return failure;
}

}  // namespace

PictureOutput::PictureOutput(const RenderRequest& request, QIODevice& standardOutput,
                             qint64 streamAboveBytes)
    : request_(request), standardOutput_(standardOutput), streamAboveBytes_(streamAboveBytes) {}

bool PictureOutput::Banded() const {
    return request_.Fit ||
           request_.Width * request_.Height * qint64(sizeof(QRgb)) > streamAboveBytes_;
}

std::optional<Failure> PictureOutput::Write(const QString& text, const FontRecord& font,
                                            const RenderSettings& settings,
                                            const QString& path) const {
    if (!Banded()) {
        return WriteTo(
            path, [&](QIODevice& device) { return WriteWhole(text, font, settings, device); },
            std::nullopt);
    }
    Result<QImage> strip = Surface::LoadPicture(font.BitmapPath);
    if (!strip) return WithPath(strip.Error(), font.BitmapPath);
    TextLayout layout = TextLayout::Build(text, font, settings);
    const qint64 zoom = std::max<qint64>(settings.Zoom, 1);
    BandedRender::Frame frame{0, 0, request_.Width, request_.Height, zoom};
    if (request_.Fit) {
        const FittedRender::Area area = FittedRender::AreaOf(layout, settings);
        if (area.Width <= 0 || area.Height <= 0) {
            return WithPath(Failure{kInvalidArgument,
                                    QStringLiteral("the margins leave no picture (%1 x %2 pixels)")
                                        .arg(area.Width)
                                        .arg(area.Height)},
                            path);
        }
        frame = {area.Left, area.Top, area.Width * zoom, area.Height * zoom, zoom};
    }
    Bands bands;
    const bool png = request_.Format == PictureFormat::kPng;
    if (png && request_.Transparent) {
        RenderSettings black;
        bands.Mask.emplace(
            layout,
            GlyphStrip(TransparencyMask::MaskStrip(strip.Value(), font), MaskFont(font), black), 0,
            frame);
    }
    if (png) bands.Colours = PaintedColours(strip.Value(), font, settings, request_.Transparent);
    bands.Picture.emplace(std::move(layout), GlyphStrip(strip.Value(), font, settings),
                          settings.BackColor, frame);
    return WriteBanded(bands, path);
}

std::optional<Failure> PictureOutput::WriteBanded(const Bands& bands, const QString& path) const {
    if (request_.Format == PictureFormat::kBmp) {
        return WriteTo(
            path,
            [&](QIODevice& device) { return bands.Picture->WriteBmp(device, 0, request_.Threads); },
            bands.Picture->CheckWritable());
    }
    const PngPicture picture = PngBandWriter::FromBands(
        *bands.Picture, bands.Mask ? &*bands.Mask : nullptr, bands.Colours);
    const PngBandWriter writer(picture, PngOptions{request_.PngLevel, request_.Threads});
    return WriteTo(
        path, [&](QIODevice& device) { return writer.Write(device); }, writer.CheckWritable());
}

std::optional<Failure> PictureOutput::WriteWhole(const QString& text, const FontRecord& font,
                                                 const RenderSettings& settings,
                                                 QIODevice& device) const {
    RenderSurfaces surfaces;
    surfaces.Picture2.Resize(static_cast<int>(request_.Width), static_cast<int>(request_.Height));
    surfaces.Picture2.SetBackColor(settings.BackColor);
    if (auto failure = RenderText(text, font, settings, surfaces)) {
        return WithPath(*failure, font.BitmapPath);
    }
    QImage picture = surfaces.Picture2.Image();
    if (request_.Format == PictureFormat::kBmp) {
        QImageWriter writer(&device, "bmp");
        if (writer.write(picture)) return std::nullopt;
        return Failure{kDeviceIO, writer.errorString()};
    }
    if (request_.Transparent) {
        const Result<QImage> strip = Surface::LoadPicture(font.BitmapPath);
        if (!strip) return WithPath(strip.Error(), font.BitmapPath);
        const QImage mask = TransparencyMask::OfWindowPicture(
            TextLayout::Build(text, font, settings), strip.Value(), font, settings, picture.size());
        picture = TransparencyMask::Apply(picture, mask);
    }
    const PngPicture png = PngBandWriter::FromImage(picture);
    return PngBandWriter(png, PngOptions{request_.PngLevel, request_.Threads}).Write(device);
}

std::optional<Failure> PictureOutput::WriteTo(
    const QString& path, const std::function<std::optional<Failure>(QIODevice&)>& write,
    const std::optional<Failure>& refusal) const {
    // A picture that cannot be written is refused before any file is touched.
    if (refusal) return WithPath(*refusal, path);
    if (path == QStringLiteral("-")) {
        if (auto failure = write(standardOutput_)) {
            return WithPath(*failure, QStringLiteral("standard output"));
        }
        return std::nullopt;
    }
    OutputFile file(path);
    if (auto failure = file.Open()) return WithPath(*failure, path);
    if (auto failure = write(file.Device())) return WithPath(*failure, path);
    if (auto failure = file.Commit()) return WithPath(*failure, path);
    return std::nullopt;
}

}  // namespace glyphoria
