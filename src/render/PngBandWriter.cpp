// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/PngBandWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "base/Processors.h"
#include "picturefiles/DeflatePiece.h"
#include "picturefiles/DeflatePiecePair.h"
#include "picturefiles/OrderedChunks.h"
#include "picturefiles/PngStreamWriter.h"
#include "render/BandedRender.h"
#include "render/PngWorkspace.h"

namespace glyphoria {

namespace {

// Each piece starts with its checksum and its size before compression.
constexpr qint64 kPieceHeader = 4 + 8;
// Stored rows are handed to zlib in runs of about this many bytes.
constexpr qint64 kRunBytes = 128 * 1024;

// Writes the low `bytes` bytes of value, least significant first, whatever the processor's byte
// order, so that Get reads them back. Put(at, 0x01020304, 4) stores 04 03 02 01.
void Put(uchar* at, quint64 value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uchar>(value >> (8 * i));
}
quint64 Get(const uchar* at, int bytes) {
    quint64 value = 0;
    // Each byte is widened before the shift: as an int it could not be shifted by 32 or more for
    // an eight-byte value.
    for (int i = 0; i < bytes; ++i) value |= quint64(at[i]) << (8 * i);
    return value;
}

// A transparent picture needs its mask drawn unless its one transparent
// colour is used nowhere opaque: then the opaque picture's pixels of that
// colour are the transparent ones.
bool NeedsMask(const QList<Rgb>& colours, PngForm& form) {
    QList<Rgb> clear;
    for (const Rgb colour : colours) {
        if (RgbAlpha(colour) != 255 && !clear.contains(colour)) clear.append(colour);
    }
    // No clear colour at all needs no mask. Two or more, or a partly transparent one, cannot be
    // told apart by a single opaque colour, so they do.
    if (clear.size() != 1 || RgbAlpha(clear.front()) != 0) return !clear.isEmpty();
    // For a clear 0x00FF00FF the opaque picture draws 0xFFFF00FF. If that colour is also listed as
    // opaque, a pixel of it could mean either, and only the mask can decide. Otherwise the form is
    // asked to treat the two as one, and the mask is kept if it refuses.
    const Rgb opaque = clear.front() | 0xFF000000u;
    if (colours.contains(opaque)) return true;
    return !form.Alias(opaque, clear.front());
}

}  // namespace

// Draw keeps a reference to `picture` and the pointer to `mask`, so both must outlive the
// PngPicture returned.
PngPicture PngBandWriter::FromBands(const BandedRender& picture, const BandedRender* mask,
                                    const QList<Rgb>& colours) {
    PngPicture png;
    png.Width = picture.Width();
    png.Height = picture.Height();
    png.Zoom = picture.Magnification().Factor();
    png.Form = PngForm::For(colours);
    // Runs after the form is made from the colours, because NeedsMask may add the alias to that
    // form.
    if (mask && !NeedsMask(colours, png.Form)) mask = nullptr;
    if (!mask) {
        png.Draw = [&picture](PixelImage& band, qint64 top) { picture.DrawBand(band, top); };
        return png;
    }
    png.BandFormat = PixelImage::Format::Argb32;
    png.Draw = [&picture, mask](PixelImage& band, qint64 top) {
        // The picture is drawn opaque into the band's own pixels, then the
        // mask's clear pixels lose their alpha.
        PixelImage opaque = PixelImage::Over(band.Row(0), band.Width(), band.Height(),
                                             band.BytesPerLine(), PixelImage::Format::Rgb32);
        picture.DrawBand(opaque, top);
        PixelImage clear(band.Width(), band.Height(), PixelImage::Format::Rgb32);
        if (clear.IsNull()) return;
        mask->DrawBand(clear, top);
        for (int y = 0; y < band.Height(); ++y) {
            auto* pixels = reinterpret_cast<Rgb*>(band.Row(y));
            const auto* shown = reinterpret_cast<const Rgb*>(clear.ConstRow(y));
            for (int x = 0; x < band.Width(); ++x) {
                // Only the alpha goes and the colour bits stay: 0xFFFF00FF becomes 0x00FF00FF. The
                // mask's own alpha is left out of the test, so black means clear.
                if ((shown[x] & 0x00FFFFFFu) == 0) pixels[x] &= 0x00FFFFFFu;
            }
        }
    };
    return png;
}

PngPicture PngBandWriter::FromImage(const PixelImage& image) {
    PngPicture png;
    png.Width = image.Width();
    png.Height = image.Height();
    png.Form = PngForm::For(PngForm::ColoursOf(image));
    const bool alpha = image.HasAlpha();
    png.BandFormat = alpha ? PixelImage::Format::Argb32 : PixelImage::Format::Rgb32;
    // The closure holds the converted image as its own member, where FromBands captures by
    // reference. Converting once here also gives each row four bytes a pixel, which the copy below
    // counts on.
    png.Draw = [source = image.ConvertedTo(png.BandFormat)](PixelImage& band, qint64 top) {
        for (int y = 0; y < band.Height(); ++y) {
            std::memcpy(band.Row(y), source.ConstRow(static_cast<int>(top) + y),
                        static_cast<size_t>(band.Width()) * 4);
        }
    };
    return png;
}

PngBandWriter::PngBandWriter(const PngPicture& picture, const PngOptions& options)
    : picture_(picture), options_(options) {
    // The order matters: the number of pieces and the room for each follow from the rows in a
    // piece. The count rounds up: 1000 rows at 300 a piece make 4 pieces, the last of 100 rows.
    pieceRows_ = PieceRows();
    pieces_ = (picture_.Height + pieceRows_ - 1) / pieceRows_;
    capacity_ = kPieceHeader + DeflatePiece::Bound(pieceRows_ * StreamRowBytes());
}

qint64 PngBandWriter::PieceRows() const {
    const qint64 rowBytes = StreamRowBytes();
    // At least 1, so that the clamp's upper bound never falls below its lower one for an empty
    // picture.
    const qint64 height = std::max<qint64>(picture_.Height, 1);
    const qint64 rows = std::clamp<qint64>(options_.PieceBytes / rowBytes, 1, height);
    // A picture of fewer pieces than there may be workers is cut finer, so
    // that they share it, but not below kMinPieceBytes: a piece starts its
    // matches afresh, and a worker its buffers.
    if (height <= rows * (kMaxWorkers - 1)) {
        // Were kMaxWorkers 8, a picture of 1000 rows with 349 rows a piece would pass the test
        // (1000 <= 2443) and be cut to 125 rows a piece, unless kMinPieceBytes asks for more;
        // never to more than 349.
        const qint64 shared = (height + kMaxWorkers - 1) / kMaxWorkers;
        return std::min(rows, std::max(shared, kMinPieceBytes / rowBytes));
    }
    return rows;
}

// A stream row is one filter byte followed by the encoded pixels.
qint64 PngBandWriter::StreamRowBytes() const { return 1 + picture_.Form.RowBytes(picture_.Width); }

std::optional<Failure> PngBandWriter::CheckWritable() const {
    if (auto failure = PngStreamWriter::CheckSize(picture_.Width, picture_.Height)) return failure;
    if (picture_.Width > BandedRender::kMaxWidth) {
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "the picture would be %1 pixels wide, more than the %2 "
                                     "this program makes"),
                   {picture_.Width, BandedRender::kMaxWidth})};
    }
    return std::nullopt;
}

int PngBandWriter::Workers() const {
    if (options_.Workers > 0) return options_.Workers;
    if (pieces_ <= 1) return 1;  // without asking the system for its processors
    // Rows so wide that a piece is many times its usual size are made on one
    // thread: every worker would hold two such pieces.
    if (capacity_ > 8 * std::max<qint64>(options_.PieceBytes, qint64(1) << 20)) return 1;
    return static_cast<int>(
        std::clamp<qint64>(std::min<qint64>(UsableProcessors(), pieces_), 1, kMaxWorkers));
}

std::optional<Failure> PngBandWriter::Write(QIODevice& device) const {
    if (auto failure = CheckWritable()) return failure;
    const int workers = Workers();
    PngWorkspace own;
    // A workspace given by the caller outlives this call, so its buffers can serve the next write;
    // `own` goes when the call returns.
    PngWorkspace& workspace = options_.Workspace ? *options_.Workspace : own;
    workspace.Prepare(workers, options_.Level, capacity_ - kPieceHeader);
    PngStreamWriter writer(device, picture_.Width, picture_.Height, picture_.Form, options_.Level);
    if (auto failure = writer.WriteHeader()) return failure;
    const auto make = [&](int worker, qint64 piece, uchar* out) -> std::optional<qint64> {
        return MakePiece(workspace.Of(worker), piece, out);
    };
    qint64 taken = 0;
    const auto take = [&](const uchar* bytes, qint64 size) -> std::optional<Failure> {
        // The last piece is known by counting, so the pieces must arrive here once each and in
        // picture order, however the workers finish them.
        const bool last = ++taken == pieces_;
        // The piece's header is taken off here: its checksum and uncompressed size go to the
        // writer as values, not among the compressed bytes.
        if (auto failure = writer.WritePiece(bytes + kPieceHeader, size - kPieceHeader,
                                             static_cast<quint32>(Get(bytes, 4)),
                                             static_cast<qint64>(Get(bytes + 4, 8)), last)) {
            return failure;
        }
        if (options_.RowsDone) {
            // Capped at the height, since the last piece may be short: 4 pieces of 300 rows report
            // 1000 of 1000, not 1200.
            options_.RowsDone(std::min(picture_.Height, taken * pieceRows_), picture_.Height);
        }
        return std::nullopt;
    };
    if (auto failure = OrderedChunks::Run(pieces_, capacity_, workers, make, take)) {
        return failure;
    }
    return writer.Finish();
}

std::optional<qint64> PngBandWriter::MakePiece(Scratch& scratch, qint64 piece, uchar* out) const {
    const qint64 first = piece * pieceRows_;
    const qint64 end = std::min(picture_.Height, first + pieceRows_);
    // The compressed bytes go directly behind the space for the header, which is filled last, as
    // the checksum and size are known only once the piece has ended.
    scratch.Deflate.Begin(out + kPieceHeader, capacity_ - kPieceHeader);
    if (!EncodeRows(scratch, first, end)) return std::nullopt;
    // Emit hands over a run only when the next row would not fit, so the piece's last rows are
    // still waiting here. Used then returns to 0, or the worker's next piece would begin with
    // them.
    if (!scratch.Deflate.Add(scratch.Run.data(), scratch.Used)) return std::nullopt;
    scratch.Used = 0;
    if (!scratch.Deflate.End(piece == pieces_ - 1)) return std::nullopt;
    Put(out, scratch.Deflate.Adler(), 4);
    Put(out + 4, quint64(scratch.Deflate.InputBytes()), 8);
    return kPieceHeader + scratch.Deflate.OutputBytes();
}

bool PngBandWriter::DrawRowsFrom(Scratch& scratch, qint64 row) const {
    const qint64 width = picture_.DrawingWidth();
    // Rounded up, as the last drawing row may be shown in part: 10 picture rows at zoom 3 come
    // from 4 drawing rows.
    const qint64 drawingHeight = (picture_.Height + picture_.Zoom - 1) / picture_.Zoom;
    // The buffers are made at a worker's first band and used again for later bands.
    if (scratch.Drawing.IsNull()) {
        // Bands of about kDrawBytes, none taller than the drawing.
        const qint64 rows =
            std::clamp<qint64>(kDrawBytes / (width * 4), 1, std::max<qint64>(drawingHeight, 1));
        if (scratch.DrawingOf(static_cast<int>(width), static_cast<int>(rows), picture_.BandFormat)
                .IsNull()) {
            return false;
        }
        const qint64 rowBytes = StreamRowBytes();
        // Handed to zlib in runs of kRunBytes, or the whole piece where it
        // is smaller: the same calls either way.
        scratch.RunBytes = std::max(rowBytes, std::min(kRunBytes, pieceRows_ * rowBytes));
        if (scratch.Row.size() < static_cast<size_t>(rowBytes))
            scratch.Row.resize(static_cast<size_t>(rowBytes));
        if (scratch.Run.size() < static_cast<size_t>(scratch.RunBytes))
            scratch.Run.resize(static_cast<size_t>(scratch.RunBytes));
    }
    // With a buffer of 40 rows and a drawing of 100, a band from row 80 holds 20. EncodeRows reads
    // this count to know which rows are valid.
    scratch.Rows = std::min<qint64>(scratch.Drawing.Height(), drawingHeight - row);
    // The last band of the picture is drawn in the first rows of the band.
    PixelImage band = PixelImage::Over(
        scratch.Drawing.Row(0), scratch.Drawing.Width(), static_cast<int>(scratch.Rows),
        scratch.Drawing.BytesPerLine(), scratch.Drawing.PixelFormat());
    picture_.Draw(band, row);
    scratch.DrawingTop = row;
    return true;
}

bool PngBandWriter::EncodeRows(Scratch& scratch, qint64 first, qint64 end) const {
    const qint64 zoom = std::max<qint64>(picture_.Zoom, 1);
    for (qint64 y = first; y < end;) {
        const qint64 row = y / zoom;
        // A negative DrawingTop means nothing is drawn yet. A band may reach past the end of its
        // piece, and rows already held are not drawn again.
        const bool drawn = scratch.DrawingTop >= 0 && row >= scratch.DrawingTop &&
                           row < scratch.DrawingTop + scratch.Rows;
        if (!drawn && !DrawRowsFrom(scratch, row)) return false;
        const auto* pixels = reinterpret_cast<const Rgb*>(
            scratch.Drawing.ConstRow(static_cast<int>(row - scratch.DrawingTop)));
        scratch.Row[0] = 0;  // filter: none
        if (!picture_.Form.EncodeRow(pixels, zoom, picture_.Width, scratch.Row.data() + 1)) {
            return false;
        }
        // An enlarged row is encoded once and repeated, but a piece may begin or end inside it. At
        // zoom 3 a piece starting at y = 10 is in drawing row 3 and emits 2 copies, for rows 10
        // and 11.
        const qint64 copies = std::min(end, (row + 1) * zoom) - y;
        if (!Emit(scratch, copies)) return false;
        y += copies;
    }
    return true;
}

bool PngBandWriter::Emit(Scratch& scratch, qint64 copies) const {
    const qint64 rowBytes = StreamRowBytes();
    for (qint64 copy = 0; copy < copies; ++copy) {
        // RunBytes is at least one row, so a row fits once the run is emptied. With runs of 131072
        // bytes and rows of 3001, 43 rows are gathered and the 44th first sends them on.
        if (scratch.Used + rowBytes > scratch.RunBytes) {
            if (!scratch.Deflate.Add(scratch.Run.data(), scratch.Used)) return false;
            scratch.Used = 0;
        }
        std::memcpy(scratch.Run.data() + scratch.Used, scratch.Row.data(), size_t(rowBytes));
        scratch.Used += rowBytes;
    }
    return true;
}

}  // namespace glyphoria
