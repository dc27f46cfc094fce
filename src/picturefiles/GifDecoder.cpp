// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/GifDecoder.h"

#include <algorithm>
#include <vector>

#include <gif_lib.h>
#include <QBuffer>

#include "picturefiles/PictureCheck.h"

namespace glyphoria {

namespace {

using Format = PixelImage::Format;

// The same value serves as the mask in Colours that clears a colour's alpha and leaves its red,
// green and blue.
constexpr Rgb kTransparent = 0x00ffffff;  // what Qt's reader gives for an index past the table

// giflib calls this for its input; UserData is the device given to DGifOpen. At the end of the
// file or on a read error the count returned falls short of `length`, which giflib takes as a
// failed read.
int ReadFromDevice(GifFileType* gif, GifByteType* data, int length) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->read(reinterpret_cast<char*>(data), length));
}

// giflib's decoder for one file, closed with it.
class GifFile {
public:
    explicit GifFile(QIODevice& device) {
        int error = 0;
        // DGifOpen reads the signature and the screen descriptor with its global table at once and
        // gives null when that fails, so get() is tested before the pointer is used.
        gif_ = DGifOpen(&device, ReadFromDevice, &error);
    }
    ~GifFile() {
        int error = 0;
        if (gif_ != nullptr) DGifCloseFile(gif_, &error);
    }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    GifFileType* operator->() const { return gif_; }
    GifFileType* get() const { return gif_; }

private:
    GifFileType* gif_ = nullptr;
};

// The first picture's descriptor and the graphic control before it.
struct FirstPicture {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    // -1 when there is no transparent index; 0 is an index like the others.
    int transparent = -1;
    int screenWidth = 0;
    int screenHeight = 0;
};

// Reads the records up to the first picture's descriptor.
bool FindFirstPicture(GifFileType* gif, FirstPicture& first) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        if (type == TERMINATE_RECORD_TYPE) return false;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
            // The block's first byte is its length; flags, two bytes of delay and the index
            // follow. So 4, 0x01, 0, 0, 7 makes index 7 transparent, and with the lowest flag bit
            // clear the result is -1. A later control before the picture replaces an earlier one.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
                first.transparent = (block[1] & 0x01) != 0 ? block[4] : -1;
            }
            // The extension has to be read through to its end, where giflib gives a null block;
            // otherwise the next record type would be read from the middle of it.
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return false;
        // This also reads the picture's own colour table, if it has one, and leaves giflib at the
        // pixel data, so that Decode can go straight on to DGifGetLine.
        if (DGifGetImageDesc(gif) != GIF_OK) return false;
        first.left = gif->Image.Left;
        first.top = gif->Image.Top;
        first.width = gif->Image.Width;
        first.height = gif->Image.Height;
        first.interlaced = gif->Image.Interlace;
        // A screen of no size is the first picture's extent.
        first.screenWidth = gif->SWidth > 0 ? gif->SWidth : first.left + first.width;
        first.screenHeight = gif->SHeight > 0 ? gif->SHeight : first.top + first.height;
        return true;
    }
}

// The colours of the table in use, each index as Qt's reader gives it.
class Colours {
public:
    Colours(const ColorMapObject* map, int transparent) : transparent_(transparent) {
        if (map == nullptr) return;
        count_ = map->ColorCount;
        for (int i = 0; i < count_; ++i) {
            const GifColorType& c = map->Colors[i];
            colours_.push_back(0xff000000u | uint(c.Red) << 16 | uint(c.Green) << 8 | c.Blue);
        }
        colours_.push_back(kTransparent);  // the index just past the table
    }
    Rgb operator()(int index) const {
        // With 4 colours, 0 to 3 are the table's, 4 is the entry pushed after them and 5 upwards
        // stops here, so the lookup below stays inside the vector. With no table, index 0 gives 0
        // and higher ones stop here.
        if (index > count_) return kTransparent;
        const Rgb colour = colours_.empty() ? 0u : colours_[size_t(index)];
        return index == transparent_ ? colour & kTransparent : colour;
    }

private:
    std::vector<Rgb> colours_;
    int count_ = 0;
    int transparent_ = -1;
};

// The picture rows of an interlaced picture in the order they are stored.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    // For 10 rows the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9. For 3 rows the second
    // pass starts past the end and adds nothing, which leaves 0 2 1.
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    }
    return rows;
}

Failure Unreadable(const QString& name) {
    return {kInvalidPicture,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "not a readable picture (Unable to read image data)"),
                   {}),
            name};
}

void Fill(PixelImage& picture, Rgb colour) {
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = reinterpret_cast<Rgb*>(picture.Row(y));
        std::fill(row, row + picture.Width(), colour);
    }
}

}  // namespace

std::optional<PictureHeader> GifDecoder::ReadHeader(QIODevice& device) {
    const qint64 start = device.pos();
    std::optional<PictureHeader> header;
    {
        GifFile gif(device);
        FirstPicture first;
        if (gif.get() != nullptr && FindFirstPicture(gif.get(), first)) {
            header = PictureHeader{first.screenWidth, first.screenHeight,
                                   first.transparent >= 0 ? Format::Argb32 : Format::Rgb32};
        }
    }
    device.seek(start);
    return header;
}

Result<PixelImage> GifDecoder::Decode(QIODevice& device, const QString& name) {
    GifFile gif(device);
    FirstPicture first;
    if (gif.get() == nullptr || !FindFirstPicture(gif.get(), first)) return Unreadable(name);
    if (auto failure = PictureCheck::CheckDimensions(first.screenWidth, first.screenHeight, name)) {
        return *failure;
    }
    PixelImage picture(first.screenWidth, first.screenHeight,
                       first.transparent >= 0 ? Format::Argb32 : Format::Rgb32);
    if (picture.IsNull()) return Unreadable(name);
    // This 0 remains around a smaller picture that has neither a transparent index nor a global
    // table.
    Fill(picture, 0);

    const ColorMapObject* global = gif->SColorMap;
    const ColorMapObject* local = gif->Image.ColorMap;
    // Colours copies the table, so the tables giflib owns are needed only until here and for
    // `screen` below.
    const Colours colours(local != nullptr ? local : global, first.transparent);
    // A picture may reach past the screen's edges and still cover it whole, hence >= and not ==.
    const bool fullSize = first.left == 0 && first.top == 0 && first.width >= first.screenWidth &&
                          first.height >= first.screenHeight;
    if (!fullSize) {
        // The screen around the picture, in the colours of the global table.
        const Colours screen(global != nullptr ? global : local, first.transparent);
        if (first.transparent >= 0) {
            Fill(picture, screen(first.transparent));
        } else if (global != nullptr) {
            Fill(picture, screen(gif->SBackGroundColor));
        }
    }

    std::vector<GifPixelType> line(size_t(std::max(first.width, 1)));
    for (int row : RowOrder(first.height, first.interlaced)) {
        // Lines come one after another from a single compressed stream, so even a row that is not
        // shown has to be read to get to the next.
        if (DGifGetLine(gif.get(), line.data(), first.width) != GIF_OK) return Unreadable(name);
        const int y = first.top + row;
        // Not a break: in an interlaced picture, rows further up may still follow. With 10 rows on
        // a screen 6 high, row 8 is stored second, before 4 and 2.
        if (y >= picture.Height()) continue;
        auto* out = reinterpret_cast<Rgb*>(picture.Row(y));
        // A picture 20 wide at left 90 on a screen of 100 is cut at 100, and the last 10 pixels of
        // its line are dropped.
        const int end = std::min(first.left + first.width, picture.Width());
        for (int x = first.left; x < end; ++x) out[x] = colours(line[size_t(x - first.left)]);
    }
    return picture;
}

Result<PixelImage> GifDecoder::Decode(const QByteArray& bytes, const QString& name) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, name);
}

}  // namespace glyphoria
