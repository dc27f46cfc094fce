// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/PngDecoder.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <png.h>
#include <QBuffer>

#include "picturefiles/PictureCheck.h"

namespace glyphoria {

namespace {

using Format = PixelImage::Format;

// What the pixels of a file become, from its header chunk.
enum class Kind {
    MonoGrey,     // 1-bit grey: Mono, white first
    IndexedGrey,  // 2 and 4-bit grey, 8-bit grey with a transparent grey: Indexed8
    Palette,      // Mono (1 bit) or Indexed8 with the file's palette
    Deep,         // 16-bit samples: Rgb32 or Argb32, rounded to 8 bits
    Direct,       // 8-bit grey, colour, alpha: Rgb32 or Argb32
};

struct Plan {
    Kind kind = Kind::Direct;
    bool alpha = false;
    bool grey = false;
    bool transparentColour = false;
    int bitDepth = 0;
    Format format = Format::Invalid;
    int passes = 1;  // 7 for an interlaced picture
};

Plan PlanFor(int colourType, int bitDepth, bool transparentColour, PngDecoder::Grey grey) {
    Plan plan;
    plan.bitDepth = bitDepth;
    plan.transparentColour = transparentColour;
    plan.grey = (colourType & PNG_COLOR_MASK_COLOR) == 0;
    plan.alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth == 1) {
        plan.kind = Kind::MonoGrey;
        plan.format = Format::Mono;
    } else if (bitDepth == 16) {
        plan.kind = Kind::Deep;
        plan.format = plan.alpha ? Format::Argb32 : Format::Rgb32;
    } else if (colourType == PNG_COLOR_TYPE_GRAY &&
               (bitDepth < 8 || transparentColour || grey == PngDecoder::Grey::AsPalette)) {
        plan.kind = Kind::IndexedGrey;
        plan.format = Format::Indexed8;
    } else if (colourType == PNG_COLOR_TYPE_PALETTE) {
        plan.kind = Kind::Palette;
        plan.format = bitDepth == 1 ? Format::Mono : Format::Indexed8;
    } else {
        plan.kind = Kind::Direct;
        plan.format = plan.alpha ? Format::Argb32 : Format::Rgb32;
    }
    return plan;
}

// The plan for the picture whose header libpng has read.
Plan PlanOf(png_structp png, png_infop info, PngDecoder::Grey grey) {
    const int colourType = png_get_color_type(png, info);
    const bool transparentColour =
        png_get_valid(png, info, PNG_INFO_tRNS) != 0 && colourType != PNG_COLOR_TYPE_PALETTE;
    return PlanFor(colourType, png_get_bit_depth(png, info), transparentColour, grey);
}

// What libpng's callbacks share with the decoder.
struct Session {
    QIODevice* device = nullptr;
    char message[160] = {};  // libpng's words for a failure
};

void ReadFromDevice(png_structp png, png_bytep data, size_t length) {
    auto* session = static_cast<Session*>(png_get_io_ptr(png));
    if (session->device->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length)) {
        png_error(png, "the file ends inside the picture");
    }
}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
    auto* session = static_cast<Session*>(png_get_error_ptr(png));
    std::strncpy(session->message, message, sizeof(session->message) - 1);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The one place libpng may jump to: `step` runs with a jump buffer set, and a
// failure inside it returns false here. Steps hold no objects that need
// destroying, so that the jump leaves nothing behind.
using Step = void (*)(png_structp, png_infop, void*);
bool Guarded(png_structp png, png_infop info, Step step, void* context) {
    if (setjmp(png_jmpbuf(png))) return false;
    step(png, info, context);
    return true;
}

void ReadInfo(png_structp png, png_infop info, void*) { png_read_info(png, info); }

void SetTransforms(png_structp png, png_infop info, void* context) {
    Plan& plan = *static_cast<Plan*>(context);
    switch (plan.kind) {
        case Kind::MonoGrey:
            png_set_invert_mono(png);
            break;
        case Kind::IndexedGrey:
            if (plan.bitDepth < 8) png_set_packing(png);
            break;
        case Kind::Palette:
            if (plan.bitDepth != 1) png_set_packing(png);
            break;
        case Kind::Deep:
            if (plan.transparentColour) png_set_expand(png);
            if (plan.grey) png_set_gray_to_rgb(png);
            if (!plan.alpha) png_set_filler(png, 0xffff, PNG_FILLER_AFTER);
            break;
        case Kind::Direct:
            png_set_expand(png);
            if (plan.grey) png_set_gray_to_rgb(png);
            if (!plan.alpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
            png_set_bgr(png);  // B, G, R, A in memory: 0xAARRGGBB on little-endian machines
            break;
    }
    plan.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

void ReadRow(png_structp png, png_infop, void* row) {
    png_read_row(png, static_cast<png_bytep>(row), nullptr);
}

void ReadEnd(png_structp png, png_infop, void*) { png_read_end(png, nullptr); }

// A 16-bit sample as the nearest 8-bit value, halves down, as Qt rounds it.
uint Round16(const uchar* bigEndian) {
    const uint x = uint(bigEndian[0]) << 8 | bigEndian[1];
    return (x * 255 + 32895) >> 16;
}

void StoreDeepRow(const uchar* in, Rgb* out, int width, bool alpha) {
    for (int x = 0; x < width; ++x, in += 8) {
        const uint a = alpha ? Round16(in + 6) : 0xff;
        out[x] = a << 24 | Round16(in) << 16 | Round16(in + 2) << 8 | Round16(in + 4);
    }
}

Failure Unreadable(const QString& name) {
    return {kInvalidPicture,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "not a readable picture (Unable to read image data)"),
                   {}),
            name};
}

// The most libpng allocates at once: its rows (32768 pixels of 8 bytes at
// most) and the chunks it keeps (8 MB at most) stay below it, while a text
// chunk that claims 2 GB in a file of a few bytes would have libpng allocate
// them before it finds the file short. Such a chunk is skipped instead.
constexpr png_alloc_size_t kMostAllocation = 16 * 1024 * 1024;

png_voidp BoundedAllocation(png_structp, png_alloc_size_t size) {
    return size <= kMostAllocation ? std::malloc(size) : nullptr;
}

void Release(png_structp, png_voidp memory) { std::free(memory); }

// libpng's structures for one file, released with it.
class Reader {
public:
    explicit Reader(QIODevice& device) {
        session_.device = &device;
        png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &session_, Fail, IgnoreWarning,
                                        nullptr, BoundedAllocation, Release);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (info_ == nullptr) return;
        png_set_read_fn(png_, &session_, ReadFromDevice);
    }
    ~Reader() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Run(Step step, void* context = nullptr) {
        return info_ != nullptr && Guarded(png_, info_, step, context);
    }
    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    Session session_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

QList<Rgb> GreyRamp(const Plan& plan, png_structp png, png_infop info) {
    const int count = plan.bitDepth < 8 ? 1 << plan.bitDepth : 256;
    QList<Rgb> colours;
    for (int i = 0; i < count; ++i) {
        const uint c = uint(i * 255 / (count - 1));
        colours.append(0xff000000u | c << 16 | c << 8 | c);
    }
    png_color_16p transparent = nullptr;
    if (png_get_tRNS(png, info, nullptr, nullptr, &transparent) != 0 && transparent != nullptr &&
        transparent->gray < count) {
        colours[transparent->gray] = 0;
    }
    return colours;
}

QList<Rgb> MonoGreyTable(png_structp png, png_infop info) {
    QList<Rgb> colours{0xffffffffu, 0xff000000u};  // inverted: 0 is white
    png_color_16p transparent = nullptr;
    if (png_get_tRNS(png, info, nullptr, nullptr, &transparent) != 0 && transparent != nullptr) {
        if (transparent->gray == 0) colours[1] = 0;
        if (transparent->gray == 1) colours[0] = 0x00ffffffu;
    }
    return colours;
}

QList<Rgb> PaletteTable(const Plan& plan, png_structp png, png_infop info) {
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, nullptr) == 0 || alphas == nullptr) {
        alphaCount = 0;
    }
    // A 1-bit picture's second colour is white where the palette has one colour.
    QList<Rgb> colours =
        plan.bitDepth == 1 ? QList<Rgb>{0xff000000u, 0xffffffffu} : QList<Rgb>(count, 0u);
    for (int i = 0; i < count && i < colours.size(); ++i) {
        const uint a = i < alphaCount ? alphas[i] : 0xff;
        colours[i] =
            a << 24 | uint(palette[i].red) << 16 | uint(palette[i].green) << 8 | palette[i].blue;
    }
    return colours;
}

}  // namespace

std::optional<PictureHeader> PngDecoder::ReadHeader(QIODevice& device, Grey grey) {
    const qint64 start = device.pos();
    std::optional<PictureHeader> header;
    {
        Reader reader(device);
        if (reader.Run(ReadInfo)) {
            const Plan plan = PlanOf(reader.Png(), reader.Info(), grey);
            header =
                PictureHeader{int(png_get_image_width(reader.Png(), reader.Info())),
                              int(png_get_image_height(reader.Png(), reader.Info())), plan.format};
        }
    }
    device.seek(start);
    return header;
}

Result<PixelImage> PngDecoder::Decode(QIODevice& device, const QString& name, Grey grey) {
    Reader reader(device);
    if (!reader.Run(ReadInfo)) return Unreadable(name);
    png_structp png = reader.Png();
    png_infop info = reader.Info();
    const qint64 width = png_get_image_width(png, info);
    const qint64 height = png_get_image_height(png, info);
    if (auto failure = PictureCheck::CheckDimensions(width, height, name)) return *failure;
    Plan plan = PlanOf(png, info, grey);
    if (plan.kind == Kind::Deep && width * height * 8 > PictureCheck::kMaxPixelBytes) {
        // Qt's reader holds such a picture at 8 bytes a pixel, beyond its limit.
        return Unreadable(name);
    }
    if (!reader.Run(SetTransforms, &plan)) return Unreadable(name);

    PixelImage picture(int(width), int(height), plan.format);
    if (picture.IsNull()) return Unreadable(name);
    switch (plan.kind) {
        case Kind::MonoGrey:
            picture.SetColourTable(MonoGreyTable(png, info));
            break;
        case Kind::IndexedGrey:
            picture.SetColourTable(GreyRamp(plan, png, info));
            break;
        case Kind::Palette:
            picture.SetColourTable(PaletteTable(plan, png, info));
            break;
        default:
            break;
    }
    const qint64 rowBytes = qint64(png_get_rowbytes(png, info));
    const bool deep = plan.kind == Kind::Deep;
    if ((deep && rowBytes != width * 8) || (!deep && rowBytes > picture.BytesPerLine())) {
        return Unreadable(name);
    }
    const int passes = plan.passes;
    // 16-bit rows are rounded once read whole: every pass of an interlaced
    // picture goes into the same rows.
    std::vector<uchar> deepRows(deep ? size_t(rowBytes) * (passes > 1 ? height : 1) : 0);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            uchar* row = !deep ? picture.Row(y) : deepRows.data() + (passes > 1 ? rowBytes * y : 0);
            if (!reader.Run(ReadRow, row)) return Unreadable(name);
            if (deep && passes == 1) {
                StoreDeepRow(row, reinterpret_cast<Rgb*>(picture.Row(y)), int(width), plan.alpha);
            }
        }
    }
    if (deep && passes > 1) {
        for (int y = 0; y < height; ++y) {
            StoreDeepRow(deepRows.data() + rowBytes * y, reinterpret_cast<Rgb*>(picture.Row(y)),
                         int(width), plan.alpha);
        }
    }
    if (!reader.Run(ReadEnd)) return Unreadable(name);
    return picture;
}

Result<PixelImage> PngDecoder::Decode(const QByteArray& bytes, const QString& name, Grey grey) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, name, grey);
}

}  // namespace glyphoria
