// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Strips of a big font's size decoded by our decoders and by Qt's readers,
// which the program used before: the same bytes, in memory, each way.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "picturefiles/BmpDecoder.h"
#include "picturefiles/PngDecoder.h"

using namespace glyphoria;

namespace {

// A strip of GNU Unifont's size at one bit a pixel (8192 x 8192), or a
// smaller colour one, with some ink in every row.
QImage Strip(QImage::Format format) {
    const bool mono = format == QImage::Format_Mono;
    // Rows are 8192 / 8 = 1024 bytes at one bit a pixel, so the large picture holds 8 MB of
    // pixels, and the 2048 x 2048 one 4 MB at 8 bits and 16 MB at 32.
    QImage picture(mono ? 8192 : 2048, mono ? 8192 : 2048, format);
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> colours;
        for (int i = 0; i < 256; ++i) colours << qRgb(i, 255 - i, (i * 7) % 256);
        picture.setColorTable(colours);
    } else if (mono) {
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        // The loop runs over bytes, not pixels: one byte is eight pixels in the mono strip, one
        // palette index at 8 bits and one channel at 32.
        for (qsizetype x = 0; x < picture.bytesPerLine(); ++x) {
            // No randomness, so each run encodes the same picture. At x 0, y 0 the sum 0 is below
            // 40 and gives 0xff; at x 1, y 2 it is 65, which gives (1 ^ 2) & 0x11 = 1.
            row[x] = uchar((x * 31 + y * 17) % 251 < 40 ? 0xff : (x ^ y) & 0x11);
        }
    }
    return picture;
}

QByteArray Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

const QByteArray& File(int which) {
    // Encoded once, at the first call; both benchmarks call this before their loops, which keeps
    // the encoding out of the timing. The order matters: indices below 3 are BMP, and kNames
    // follows the same order.
    static const QByteArray files[] = {
        Encoded(Strip(QImage::Format_Mono), "bmp"),
        Encoded(Strip(QImage::Format_Indexed8), "bmp"),
        Encoded(Strip(QImage::Format_RGB32), "bmp"),
        Encoded(Strip(QImage::Format_Mono), "png"),
        Encoded(Strip(QImage::Format_Indexed8), "png"),
        Encoded(Strip(QImage::Format_RGB32), "png"),
    };
    return files[which];
}

const char* kNames[] = {"BMP 1 bit 8192x8192", "BMP 8 bits 2048x2048",  "BMP 24 bits 2048x2048",
                        "PNG 1 bit 8192x8192", "PNG palette 2048x2048", "PNG colour 2048x2048"};

void BM_OurDecoder(benchmark::State& state) {
    const int which = int(state.range(0));
    const QByteArray& bytes = File(which);
    for (auto _ : state) {
        Result<PixelImage> picture = which < 3 ? BmpDecoder::Decode(bytes, QStringLiteral("strip"))
                                               : PngDecoder::Decode(bytes, QStringLiteral("strip"));
        if (!picture) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(picture);
    }
    state.SetLabel(kNames[which]);
    // Counts encoded bytes, so the rates compare the two decoders on one file, not BMP with PNG.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_QtReader(benchmark::State& state) {
    const int which = int(state.range(0));
    const QByteArray& bytes = File(which);
    // In megabytes, for the whole process. Qt counts at least 32 bits a pixel, so the 8192 x 8192
    // strip weighs 256 here.
    QImageReader::setAllocationLimit(1024);
    for (auto _ : state) {
        // A new buffer each time, so that reading starts at the first byte.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImage picture = QImageReader(&buffer, which < 3 ? "bmp" : "png").read();
        if (picture.isNull()) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(picture);
    }
    state.SetLabel(kNames[which]);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

}  // namespace

// Both ends of the range are included: 0 to 5 are the six files.
BENCHMARK(BM_OurDecoder)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtReader)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
