// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/PngStreamWriter.h"

#include <array>
#include <csetjmp>
#include <limits>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "picturefiles/PictureFormat.h"

namespace glyphoria {

// libpng's two structures, and the writer they report to.
struct PngStreamWriter::Png {
    png_structp Struct = nullptr;
    png_infop Info = nullptr;
    PngStreamWriter* Writer = nullptr;
    QString Error;  // libpng's own words for what went wrong
};

namespace {

// Fills the four bytes from the highest down, by shifts of 24, 16, 8 and 0: 0x01020304 is stored
// as 01 02 03 04, whatever the machine's own byte order. WritePiece needs this order for the
// checksum that ends a zlib stream.
void PutBigEndian(uchar* at, quint32 value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uchar>(value >> (24 - 8 * i));
}

// The zlib header: deflate with a 32 KB window, and the level class zlib
// itself would record for the level (FLEVEL), checked by FCHECK.
std::array<uchar, 2> ZlibHeader(int level) {
    // Level 6 traced: class 2 gives flg 128, and 0x78 * 256 + 128 = 30848 leaves 3 when divided by
    // 31, so 28 is added and the header is 78 9C. The amount added is 1 to 31, which fits in the
    // five bits below the class (bit 5, the preset dictionary flag, stays clear except at 32 or
    // more).
    const int levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    const int cmf = 0x78;
    int flg = levelClass << 6;
    flg += 31 - (cmf * 256 + flg) % 31;
    return {static_cast<uchar>(cmf), static_cast<uchar>(flg)};
}

}  // namespace

std::optional<Failure> PngStreamWriter::CheckSize(qint64 width, qint64 height) {
    constexpr qint64 maxSide = std::numeric_limits<qint32>::max();  // PNG's limit, 2^31 - 1
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "a PNG file cannot hold a picture of %1 x %2 pixels"),
                   {width, height})};
    }
    return std::nullopt;
}

// Never fails outright: when libpng cannot allocate one of its structures, Info stays null and
// Guarded reports it at the first write. The same Png object serves as error pointer and as output
// pointer, so both callbacks find their way back to this writer.
PngStreamWriter::PngStreamWriter(QIODevice& device, qint64 width, qint64 height,
                                 const PngForm& form, int level)
    : device_(device), width_(width), height_(height), form_(form), level_(level), png_(new Png) {
    png_->Writer = this;
    const auto error = [](png_structp png, png_const_charp message) {
        static_cast<Png*>(png_get_error_ptr(png))->Error = QString::fromUtf8(message);
        // libpng's error handler must not return. The temporary QString above is gone by the end
        // of its statement, so the jump skips no destructor.
        png_longjmp(png, 1);
    };
    const auto warning = [](png_structp, png_const_charp) {};  // nothing a user can act on
    png_->Struct = png_create_write_struct(PNG_LIBPNG_VER_STRING, png_, error, warning);
    if (png_->Struct) png_->Info = png_create_info_struct(png_->Struct);
    if (!png_->Info) return;
    const auto write = [](png_structp png, png_bytep data, size_t size) {
        Png& self = *static_cast<Png*>(png_get_io_ptr(png));
        PngStreamWriter& writer = *self.Writer;
        if (writer.writeFailure_) return;
        const char* at = reinterpret_cast<const char*>(data);
        // A device may take fewer bytes than offered, so the rest is offered again until nothing
        // is left; 0 counts as a failure, or the loop could run for ever.
        for (qint64 left = qint64(size); left > 0;) {
            const qint64 written = writer.device_.write(at, left);
            if (written <= 0) {
                // The failure is stored in the writer before png_error jumps away, so that it
                // outlives the jump and FailureOf can prefer it to libpng's general message.
                writer.writeFailure_ = Failure{
                    kDeviceIO, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "cannot write: %1"),
                                      {writer.device_.errorString()})};
                png_error(png, "write failed");
            }
            at += written;
            left -= written;
        }
    };
    // The flush function is empty rather than null: for null, libpng would fall back on its own,
    // which takes the output pointer for a C FILE.
    png_set_write_fn(png_->Struct, png_, write, [](png_structp) {});
#ifdef PNG_SET_USER_LIMITS_SUPPORTED
    // libpng refuses pictures of more than a million rows or columns unless
    // told otherwise (a guard for readers); CheckSize allows what PNG allows.
    png_set_user_limits(png_->Struct, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
#endif
}

PngStreamWriter::~PngStreamWriter() {
    // Info exists only if Struct does, and either may be null after a failed constructor. The
    // structures go before png_, to which their callbacks point.
    png_destroy_write_struct(png_->Struct ? &png_->Struct : nullptr,
                             png_->Info ? &png_->Info : nullptr);
    delete png_;
}

Failure PngStreamWriter::FailureOf(const char* reason) const {
    if (writeFailure_) return *writeFailure_;
    return Failure{kDeviceIO,
                   Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "cannot write the PNG file: %1"),
                          {png_->Error.isEmpty() ? QString::fromUtf8(reason) : png_->Error})};
}

// Every libpng call that writes goes through here, since a jump needs a live setjmp to land on.
// `calls` is a plain function pointer, so the lambdas cannot capture and get their data through
// `argument`. A device failure is kept: later calls return it without touching the file.
std::optional<Failure> PngStreamWriter::Guarded(void (*calls)(Png&, const void*),
                                                const void* argument) {
    if (!png_->Info)
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "not enough memory for libpng"), {})};
    if (writeFailure_) return writeFailure_;
    // Nothing with a destructor lives between here and libpng's long jump.
    if (setjmp(png_jmpbuf(png_->Struct))) return FailureOf("libpng failed");
    calls(*png_, argument);
    if (writeFailure_) return writeFailure_;
    return std::nullopt;
}

std::optional<Failure> PngStreamWriter::WriteHeader() {
    return Guarded(
        [](Png& png, const void*) {
            const PngStreamWriter& self = *png.Writer;
            const PngForm& form = self.form_;
            // IHDR is set first because libpng checks the palette and the transparency against its
            // colour type. The arrays below are plain bytes, which a long jump may leave behind
            // without harm.
            png_set_IHDR(png.Struct, png.Info, png_uint_32(self.width_), png_uint_32(self.height_),
                         form.BitDepth(), form.ColourType(), PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            const QList<Rgb>& palette = form.Palette();
            png_color colours[256];
            png_byte alphas[256];
            for (qsizetype i = 0; i < palette.size() && i < 256; ++i) {
                colours[i] = {png_byte(RgbRed(palette[i])), png_byte(RgbGreen(palette[i])),
                              png_byte(RgbBlue(palette[i]))};
                alphas[i] = png_byte(RgbAlpha(palette[i]));
            }
            if (!palette.isEmpty())
                png_set_PLTE(png.Struct, png.Info, colours, int(palette.size()));
            // The transparent entries lead the palette, so passing just their alphas is enough: a
            // PNG reader takes entries beyond the tRNS chunk as opaque.
            if (form.TransparentEntries() > 0) {
                png_set_tRNS(png.Struct, png.Info, alphas, form.TransparentEntries(), nullptr);
            }
            // 72 dots an inch, what every picture file of the program states.
            constexpr png_uint_32 pixelsPerMetre = PictureFormat::kPixelsPerMetre;
            png_set_pHYs(png.Struct, png.Info, pixelsPerMetre, pixelsPerMetre,
                         PNG_RESOLUTION_METER);
            png_write_info(png.Struct, png.Info);
        },
        nullptr);
}

std::optional<Failure> PngStreamWriter::WriteChunk(const Parts& parts) {
    return Guarded(
        [](Png& png, const void* argument) {
            const Parts& parts = *static_cast<const Parts*>(argument);
            // A chunk's length stands before its data, so the three sizes are summed first. Empty
            // parts are skipped below, which lets IEND pass null pointers.
            const size_t size = parts.Size[0] + parts.Size[1] + parts.Size[2];
            png_write_chunk_start(png.Struct, reinterpret_cast<png_const_bytep>(parts.Name),
                                  png_uint_32(size));
            for (int i = 0; i < 3; ++i) {
                if (parts.Size[i] > 0)
                    png_write_chunk_data(png.Struct, parts.Data[i], parts.Size[i]);
            }
            png_write_chunk_end(png.Struct);
        },
        &parts);
}

std::optional<Failure> PngStreamWriter::WritePiece(const uchar* bytes, qint64 size, quint32 adler,
                                                   qint64 inputBytes, bool last) {
    if (ended_)
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "a piece after the last"), {})};
    const std::array<uchar, 2> header = ZlibHeader(level_);
    // Joins the checksums without seeing the rows again, which is right only if pieces arrive in
    // stream order. The initial 1 is the Adler-32 of no bytes, so the first piece's checksum comes
    // out unchanged.
    adler_ = static_cast<quint32>(adler32_combine(adler_, adler, inputBytes));
    input_ += inputBytes;
    uchar trailer[4];
    PutBigEndian(trailer, adler_);
    // A chunk holds less than 2 GB; pieces are far smaller, but are cut all the same.
    constexpr qint64 maxChunk = qint64(1) << 30;
    // The body runs at least once, so an empty last piece still carries the trailer. A piece of
    // 2.5 GB becomes three chunks: the zlib header can only go into the first, the trailer only
    // into the third.
    do {
        const qint64 part = std::min(size, maxChunk);
        const bool end = last && part == size;
        const Parts parts{"IDAT",
                          {header.data(), bytes, trailer},
                          {first_ ? 2u : 0u, size_t(part), end ? 4u : 0u}};
        if (auto failure = WriteChunk(parts)) return failure;
        first_ = false;
        bytes += part;
        size -= part;
    } while (size > 0);
    // Set after the chunks are written, so that Finish refuses a file whose last piece failed.
    ended_ = last;
    return std::nullopt;
}

std::optional<Failure> PngStreamWriter::Finish() {
    // A palette picture of 100 x 50 pixels at 8 bits has rows of 101 bytes, filter byte included,
    // so the pieces must add up to 5050.
    if (!ended_ || input_ != StreamRowBytes() * height_) {
        return Failure{kInvalidArgument,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                "%1 of the picture's %2 bytes of rows were made"),
                              {input_, StreamRowBytes() * height_})};
    }
    // IEND is written as a bare chunk because libpng's png_write_end refuses a file whose image
    // data did not go through libpng.
    const Parts end{"IEND", {nullptr, nullptr, nullptr}, {0, 0, 0}};
    return WriteChunk(end);
}

}  // namespace glyphoria
