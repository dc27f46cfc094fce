// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/BmpDecoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>

#include <QBuffer>
#include <QtEndian>

#include "picturefiles/PictureCheck.h"

namespace glyphoria {

namespace {

using Format = PixelImage::Format;

constexpr qint64 kFileHeaderSize = 14;
constexpr quint32 kOs2Header = 12;  // 16-bit sizes, 3-byte palette entries
constexpr quint32 kWindowsHeader = 40;
constexpr quint32 kOs2v2Header = 64;
constexpr quint32 kV4Header = 108;
constexpr quint32 kV5Header = 124;

constexpr quint32 kUncompressed = 0;
constexpr quint32 kRle8 = 1;
constexpr quint32 kRle4 = 2;
constexpr quint32 kBitFields = 3;

struct Info {
    quint32 headerSize = 0;
    qint32 width = 0;
    qint32 height = 0;  // negative for pictures stored top row first
    quint16 planes = 0;
    quint16 bits = 0;
    quint32 compression = kUncompressed;
    quint32 coloursUsed = 0;
    quint32 redMask = 0;
    quint32 greenMask = 0;
    quint32 blueMask = 0;
    quint32 alphaMask = 0;
    qint64 dataOffset = 0;
};

// Reads little-endian fields from the device, remembering a short read.
class FieldReader {
public:
    explicit FieldReader(QIODevice& device) : device_(device) {}

    template <typename T>
    T Next() {
        std::array<uchar, sizeof(T)> bytes{};
        if (device_.read(reinterpret_cast<char*>(bytes.data()), bytes.size()) !=
            qint64(bytes.size())) {
            ok_ = false;
            return T{};
        }
        return qFromLittleEndian<T>(bytes.data());
    }
    void Skip(qint64 count) {
        for (qint64 i = 0; i < count; ++i) Next<quint8>();
    }
    bool Ok() const { return ok_; }

private:
    QIODevice& device_;
    bool ok_ = true;
};

bool IsPixelSize(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool IsKnownCompression(int bits, quint32 compression) {
    return compression == kUncompressed || (bits == 4 && compression == kRle4) ||
           (bits == 8 && compression == kRle8) ||
           ((bits == 16 || bits == 32) && compression == kBitFields);
}

std::optional<Info> ReadInfo(QIODevice& device) {
    FieldReader in(device);
    const quint16 type = in.Next<quint16>();
    in.Skip(8);  // file size and two reserved words: nothing relies on them
    Info info;
    info.dataOffset = in.Next<quint32>();
    info.headerSize = in.Next<quint32>();
    if (!in.Ok() || type != 0x4D42) return std::nullopt;  // "BM"
    const quint32 size = info.headerSize;
    if (size == kWindowsHeader || size == kOs2v2Header || size == kV4Header || size == kV5Header) {
        info.width = in.Next<qint32>();
        info.height = in.Next<qint32>();
        info.planes = in.Next<quint16>();
        info.bits = in.Next<quint16>();
        info.compression = in.Next<quint32>();
        in.Skip(12);  // data size and resolution
        info.coloursUsed = in.Next<quint32>();
        in.Skip(4);  // important colours
        if (size >= kV4Header) {
            info.redMask = in.Next<quint32>();
            info.greenMask = in.Next<quint32>();
            info.blueMask = in.Next<quint32>();
            info.alphaMask = in.Next<quint32>();
            in.Skip(4 + 36 + 12);  // colour space, end points, gamma
            if (size == kV5Header) in.Skip(16);
        }
    } else {
        // Every other size is read as the oldest header, as Qt's reader does:
        // the OS/2 one, and with it the headers it cannot tell apart.
        info.width = in.Next<qint16>();
        info.height = in.Next<qint16>();
        info.planes = in.Next<quint16>();
        info.bits = in.Next<quint16>();
    }
    if (!in.Ok() || !IsPixelSize(info.bits) || info.planes != 1 ||
        !IsKnownCompression(info.bits, info.compression)) {
        return std::nullopt;
    }
    if (info.height == INT_MIN || info.width <= 0 || info.height == 0) return std::nullopt;
    return info;
}

bool HasAlpha(const Info& info) {
    if (info.alphaMask == 0) return false;
    return info.compression == kBitFields ||
           (info.compression == kUncompressed && info.bits == 32 && info.alphaMask == 0xff000000);
}

Format FormatOf(const Info& info) {
    switch (info.bits) {
        case 1:
            return Format::Mono;
        case 4:
        case 8:
            return Format::Indexed8;
        default:
            return HasAlpha(info) ? Format::Argb32 : Format::Rgb32;
    }
}

Failure Unreadable(const QString& name) {
    return {kInvalidPicture,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "not a readable picture (Unable to read image data)"),
                   {}),
            name};
}

Rgb Argb(int alpha, int red, int green, int blue) {
    return quint32(alpha & 0xff) << 24 | quint32(red & 0xff) << 16 | quint32(green & 0xff) << 8 |
           quint32(blue & 0xff);
}

int Grey(Rgb colour) {
    return int(((colour >> 16 & 0xff) * 11 + (colour >> 8 & 0xff) * 16 + (colour & 0xff) * 5) / 32);
}

// One channel of a bit-field pixel: its bits moved down, then widened to 8
// bits by shifting up (low bits 0), as Qt's reader widens them.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint32 scale = 0;

    static Channel Fixed(quint32 mask, int shift, quint32 scale) { return {mask, shift, scale}; }
    static Channel Of(quint32 mask) {
        Channel channel{mask, 0, 0};
        while (mask != 0 && (mask & 1) == 0) {
            ++channel.shift;
            mask >>= 1;
        }
        channel.scale = quint32(256 / (quint64(mask) + 1));
        return channel;
    }
    int Value(quint32 pixel) const { return int(((pixel & mask) >> shift) * scale); }
};
using Channels = std::array<Channel, 4>;  // red, green, blue, alpha

class BodyReader {
public:
    BodyReader(QIODevice& device, qint64 start, const Info& info, PixelImage& picture)
        : device_(device),
          start_(start),
          info_(info),
          picture_(picture),
          width_(info.width),
          height_(picture.Height()) {}

    bool Read() {
        const qint64 paletteStart = kFileHeaderSize + info_.headerSize;
        if (!device_.seek(start_ + paletteStart)) return false;
        Channels channels{};
        if (info_.bits <= 8) {
            if (!ReadPalette(paletteStart)) return false;
        } else if (!ReadChannels(channels)) {
            return false;
        }
        if (start_ + info_.dataOffset > device_.pos()) device_.seek(start_ + info_.dataOffset);
        if (!ReadPixels(channels)) return false;
        if (info_.height < 0) Flip();
        return true;
    }

private:
    bool ReadPixels(const Channels& channels) {
        switch (info_.bits) {
            case 1:
                if (!ReadRows()) return false;
                KeepDarkFirst();
                return true;
            case 4:
                if (info_.compression == kRle4) return DecodeRle(4);
                ReadNibbleRows();
                return true;
            case 8:
                if (info_.compression == kRle8) return DecodeRle(8);
                return ReadRows();
            default:
                ReadPixelRows(channels);
                return true;
        }
    }

    // Rows are stored bottom first: row k of the file is picture row h-1-k.
    uchar* FileRow(qint64 k) { return picture_.Row(int(height_ - 1 - k)); }
    qint64 FileRowBytes() const { return (qint64(width_) * info_.bits + 31) / 32 * 4; }

    bool ReadPalette(qint64 paletteStart) {
        const qint64 entry = info_.headerSize == kOs2Header ? 3 : 4;
        qint64 count = info_.coloursUsed != 0 ? qint64(info_.coloursUsed) : 1 << info_.bits;
        if (count < 1 || count > 256) return false;
        // The palette ends where the pixel data starts.
        if (info_.dataOffset > paletteStart) {
            count = std::max<qint64>(1, std::min(count, (info_.dataOffset - paletteStart) / entry));
        }
        QList<Rgb> colours;
        colours.reserve(count);
        for (qint64 i = 0; i < count; ++i) {
            std::array<uchar, 4> bgr{};
            if (device_.read(reinterpret_cast<char*>(bgr.data()), entry) != entry) return false;
            colours.append(Argb(0xff, bgr[2], bgr[1], bgr[0]));
            if (device_.atEnd()) return false;  // no pixels after the palette
        }
        picture_.SetColourTable(colours);
        return true;
    }

    bool ReadChannels(Channels& channels) {
        const bool alpha = HasAlpha(info_);
        if (info_.compression == kBitFields) {
            quint32 red = info_.redMask;
            quint32 green = info_.greenMask;
            quint32 blue = info_.blueMask;
            if (info_.headerSize < kV4Header) {  // the masks follow the header
                FieldReader in(device_);
                red = in.Next<quint32>();
                green = in.Next<quint32>();
                blue = in.Next<quint32>();
                if (!in.Ok()) return false;
            }
            channels = {Channel::Of(red), Channel::Of(green), Channel::Of(blue),
                        Channel::Of(alpha ? info_.alphaMask : 0)};
        } else if (info_.bits == 16) {  // 5 bits each, red highest
            channels = {Channel::Fixed(0x7c00, 7, 1), Channel::Fixed(0x03e0, 2, 1),
                        Channel::Fixed(0x001f, 0, 8), Channel{}};
        } else {
            channels = {Channel::Fixed(0xff0000, 16, 1), Channel::Fixed(0x00ff00, 8, 1),
                        Channel::Fixed(0x0000ff, 0, 1),
                        alpha ? Channel::Of(info_.alphaMask) : Channel{}};
        }
        return true;
    }

    // Rows of bytes as stored (1 and 8 bits a pixel), read into the picture's
    // own rows, which are as wide (whole 4-byte words). A file cut short
    // keeps what its last row holds and leaves the rest at 0.
    bool ReadRows() {
        const qint64 stored = FileRowBytes();
        if (picture_.BytesPerLine() != stored) return false;
        for (qint64 k = 0; k < height_; ++k) {
            if (device_.read(reinterpret_cast<char*>(FileRow(k)), stored) != stored) break;
        }
        return true;
    }

    void ReadNibbleRows() {
        const qint64 stored = FileRowBytes();
        std::vector<uchar> row(stored);
        for (qint64 k = 0; k < height_; ++k) {
            if (device_.read(reinterpret_cast<char*>(row.data()), stored) != stored) return;
            uchar* out = FileRow(k);
            for (int x = 0; x < width_; ++x) {
                const uchar pair = row[x / 2];
                out[x] = (x % 2 == 0) ? pair >> 4 : pair & 0x0f;
            }
        }
    }

    void ReadPixelRows(const Channels& channels) {
        const qint64 stored = FileRowBytes();
        const int bytes = info_.bits / 8;
        const bool alpha = picture_.PixelFormat() == Format::Argb32;
        std::vector<uchar> row(stored);
        for (qint64 k = 0; k < height_; ++k) {
            if (device_.read(reinterpret_cast<char*>(row.data()), stored) != stored) return;
            auto* out = reinterpret_cast<Rgb*>(FileRow(k));
            const uchar* in = row.data();
            for (int x = 0; x < width_; ++x, in += bytes) {
                quint32 c = in[0] | quint32(in[1]) << 8;
                if (bytes > 2) c |= quint32(in[2]) << 16;
                if (bytes > 3) c |= quint32(in[3]) << 24;
                out[x] = Argb(alpha ? channels[3].Value(c) : 0xff, channels[0].Value(c),
                              channels[1].Value(c), channels[2].Value(c));
            }
        }
    }

    // A 1-bit picture keeps its darker colour first, as Qt's reader gives it.
    void KeepDarkFirst() {
        QList<Rgb> colours = picture_.ColourTable();
        if (colours.size() != 2 || Grey(colours[0]) >= Grey(colours[1])) return;
        // Whole rows, padding too: they are whole 4-byte words.
        const qint64 words = picture_.BytesPerLine() / 4;
        for (int y = 0; y < height_; ++y) {
            auto* row = reinterpret_cast<quint32*>(picture_.Row(y));
            for (qint64 i = 0; i < words; ++i) row[i] = ~row[i];
        }
        std::swap(colours[0], colours[1]);
        picture_.SetColourTable(colours);
    }

    // Run-length data, read as Qt's reader reads it, which the damaged files
    // of the BMP suite hold us to. Its rows lie top row first, each padded to
    // a whole word, and it writes at one address running on: a run that
    // passes the end of its row goes on into the row below, one that would
    // pass the end of the bottom row is cut there, a delta that leaves the
    // picture stops at its last column or row. False where the data of an
    // absolute 8-bit run ends short.
    bool DecodeRle(int bits) {
        const qint64 rowBytes = (qint64(width_) + 3) / 4 * 4;
        const qint64 end = qint64(height_ - 1) * rowBytes + width_;
        int x = 0;
        int y = 0;  // in the file's order of rows, bottom row first
        const auto rowStart = [&] { return qint64(height_ - 1 - y) * rowBytes; };
        qint64 at = rowStart();
        const auto put = [&](uchar index) {
            const qint64 column = at % rowBytes;
            if (column < width_) picture_.Row(int(at / rowBytes))[column] = index;
            ++at;
        };
        const auto next = [&](uchar& byte) {
            return device_.getChar(reinterpret_cast<char*>(&byte));
        };
        uchar b = 0;
        while (y < height_) {
            if (!next(b)) break;
            if (b != 0) {  // a run of one index (8 bits) or of two in turn (4 bits)
                const qint64 count = std::min<qint64>(b, end - at);
                uchar value = 0;
                next(value);
                for (qint64 i = 0; i < count; ++i) {
                    put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0f));
                }
                x += int(count);
                continue;
            }
            if (!next(b) || b == 1) break;  // the end of the picture
            if (b == 0) {                   // the end of a line
                x = 0;
                ++y;
                at = rowStart();
            } else if (b == 2) {  // a delta
                uchar dx = 0;
                uchar dy = 0;
                next(dx);
                next(dy);
                x += dx;
                y += dy;
                if (uint(x) >= uint(width_)) x = width_ - 1;
                if (uint(y) >= uint(height_)) y = height_ - 1;
                at = rowStart() + x;
            } else {  // b indices as they are, padded to a whole word
                const qint64 count = std::min<qint64>(b, end - at);
                if (bits == 8) {
                    std::vector<uchar> run(count);
                    if (device_.read(reinterpret_cast<char*>(run.data()), count) != count) {
                        return false;
                    }
                    for (uchar index : run) put(index);
                    if (count % 2 == 1) next(b);
                } else {
                    uchar pair = uchar(count);  // where a byte is missing, Qt's reader repeats it
                    for (qint64 i = 0; i < count / 2; ++i) {
                        next(pair);
                        put(pair >> 4);
                        put(pair & 0x0f);
                    }
                    if (count % 2 == 1) {
                        uchar last = 0;
                        next(last);
                        put(last >> 4);
                    }
                    if ((((count & 3) + 1) & 2) == 2) next(b);
                }
                x += int(count);
            }
        }
        return true;
    }

    void Flip() {
        std::vector<uchar> swap(picture_.BytesPerLine());
        for (int y = 0; y < height_ / 2; ++y) {
            uchar* top = picture_.Row(y);
            uchar* bottom = picture_.Row(height_ - 1 - y);
            std::memcpy(swap.data(), top, swap.size());
            std::memcpy(top, bottom, swap.size());
            std::memcpy(bottom, swap.data(), swap.size());
        }
    }

    QIODevice& device_;
    const qint64 start_;  // where the file starts on the device
    const Info& info_;
    PixelImage& picture_;
    const int width_;
    const int height_;
};

}  // namespace

std::optional<PictureHeader> BmpDecoder::ReadHeader(QIODevice& device) {
    const qint64 start = device.pos();
    const std::optional<Info> info = ReadInfo(device);
    device.seek(start);
    if (!info) return std::nullopt;
    return PictureHeader{info->width, info->height < 0 ? -info->height : info->height,
                         FormatOf(*info)};
}

Result<PixelImage> BmpDecoder::Decode(QIODevice& device, const QString& name) {
    const qint64 start = device.pos();
    const std::optional<Info> info = ReadInfo(device);
    if (!info) return Unreadable(name);
    const int height = info->height < 0 ? -info->height : info->height;
    if (auto failure = PictureCheck::CheckDimensions(info->width, height, name)) return *failure;
    if (device.atEnd()) return Unreadable(name);
    PixelImage picture(info->width, height, FormatOf(*info));
    if (picture.IsNull()) return Unreadable(name);
    if (!BodyReader(device, start, *info, picture).Read()) return Unreadable(name);
    return picture;
}

Result<PixelImage> BmpDecoder::Decode(const QByteArray& bytes, const QString& name) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, name);
}

}  // namespace glyphoria
