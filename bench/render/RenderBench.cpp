// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// The renderer's speed on the documents the window and glyphoria-render meet,
// every run including the strip load from disk (the renderer does it at every
// render).
#include <benchmark/benchmark.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fonts/FontLoader.h"
#include "render/BandedRender.h"
#include "render/FittedRender.h"
#include "render/Surface.h"
#include "render/TextRenderer.h"

using namespace glyphoria;

namespace {

const QString kInitialDocument =
    QStringLiteral("This text was written with \r\nmultifont \r\nmethod\r\n0123456789\r\n");

// The shipped 5x7 font, or one of the same shape when the fonts are not built.
class BenchFont {
public:
    BenchFont() {
        const QString shipped = QStringLiteral(GLYPHORIA_SHIPPED_FONTS);
        if (auto font = FontLoader::ReadFontDescriptor(shipped, QStringLiteral("Basic 5x7"));
            font.Ok()) {
            font_ = font.Value();
            return;
        }
        font_.Charset =
            QStringLiteral("0123456789+-!?:_'\".^\\/=$#()[]<>*%|;ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        font_.GlyphWidth = 5;
        font_.GlyphHeight = 7;
        font_.Kind = kFntFont;
        font_.KeyColor = 0xFF00FF;
        font_.CompareMode = kTextCompare;
        font_.BitmapPath = dir_.filePath(QStringLiteral("font.bmp"));
        QImage strip(int(font_.Charset.size()) * 6 - 1, 8, QImage::Format_RGB32);
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x)
                strip.setPixel(x, y, (x * 7 + y * 3) % 5 ? 0xFFFF00FF : 0xFFFFFFFF);
        }
        Surface::SavePicture(strip, font_.BitmapPath);
    }
    const FontRecord& Font() const { return font_; }

private:
    QTemporaryDir dir_;
    FontRecord font_;
};

const FontRecord& Font() {
    static const BenchFont font;
    return font.Font();
}

// The window's start settings for the 5x7 font.
RenderSettings StartSettings(qint16 zoom) {
    RenderSettings settings;
    settings.ForeColor = 0xFFFFFF;
    settings.BackColor = 0;
    settings.LineGap = 7;
    settings.CharGap = 1;
    settings.LeftField = 3;
    settings.UpperField = 3;
    settings.Zoom = zoom;
    return settings;
}

// A document of `length` characters in lines of 64 (62 letters, CR, LF).
QString Document(int length) {
    const QString letters =
        QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789 (x*y)=z! ");
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        for (int i = 0; i < 62 && text.size() < length; ++i)
            text += letters[(text.size() + i / 3) % letters.size()];
        if (text.size() < length) text += u'\r';
        if (text.size() < length) text += u'\n';
    }
    return text;
}

void RenderOnTheWindowPicture(benchmark::State& state, const QString& text) {
    const RenderSettings settings = StartSettings(static_cast<qint16>(state.range(0)));
    RenderSurfaces surfaces;
    for (auto _ : state) {
        const auto failure = RenderText(text, Font(), settings, surfaces);
        if (failure) state.SkipWithError(qPrintable(failure->Description));
        benchmark::DoNotOptimize(surfaces.Picture2.Pixels().constBits());
    }
}

void RenderFitted(benchmark::State& state, const QString& text) {
    const RenderSettings settings = StartSettings(static_cast<qint16>(state.range(0)));
    for (auto _ : state) {
        const Result<QImage> picture = FittedRender::Render(text, Font(), settings);
        if (!picture) state.SkipWithError(qPrintable(picture.Error().Description));
        benchmark::DoNotOptimize(picture.Value().constBits());
    }
}

// The shipped 8x13 font, fitted with no gaps and no margins: a document of
// `lines` lines of 64 characters makes a picture 512 pixels wide.
std::optional<FontRecord> Terminal() {
    auto font = FontLoader::ReadFontDescriptor(QStringLiteral(GLYPHORIA_SHIPPED_FONTS),
                                               QStringLiteral("Terminal 8x13"));
    if (!font) return std::nullopt;
    return font.Value();
}

QString PrintableLines(int lines) {
    QString text;
    text.reserve(lines * 66);
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < 64; ++i) text += QChar(33 + (line * 7 + i * 13) % 94);
        text += QStringLiteral("\r\n");
    }
    return text;
}

// Drawing and encoding band by band into a file that keeps nothing: the cost
// of the picture without the disk's. Arguments: zoom, workers (0: all).
void StreamedMillionCharacters(benchmark::State& state) {
    const std::optional<FontRecord> font = Terminal();
    if (!font) {
        state.SkipWithError("the shipped fonts are not built");
        return;
    }
    static const QString text = PrintableLines(15625);
    RenderSettings settings;
    settings.NoIndents = true;
    settings.Zoom = static_cast<qint16>(state.range(0));
    const Result<BandedRender> render = FittedRender::Prepare(text, *font, settings);
    if (!render) {
        state.SkipWithError(qPrintable(render.Error().Description));
        return;
    }
    QFile sink(QStringLiteral("/dev/null"));
    if (!sink.open(QIODevice::WriteOnly)) state.SkipWithError("no /dev/null");
    for (auto _ : state) {
        const auto failure = render.Value().WriteBmp(sink, 0, static_cast<int>(state.range(1)));
        if (failure) state.SkipWithError(qPrintable(failure->Description));
    }
    state.SetBytesProcessed(
        state.iterations() *
        BmpStreamWriter::FileBytes(render.Value().Width(), render.Value().Height()));
}

// Reading nothing from disk: the layout of a million characters.
void LayoutMillionCharacters(benchmark::State& state) {
    const std::optional<FontRecord> font = Terminal();
    if (!font) {
        state.SkipWithError("the shipped fonts are not built");
        return;
    }
    static const QString text = PrintableLines(15625);
    RenderSettings settings;
    settings.NoIndents = true;
    for (auto _ : state) {
        const TextLayout layout = TextLayout::Build(text, *font, settings);
        benchmark::DoNotOptimize(layout.Cells().data());
    }
}

void InitialDocument(benchmark::State& state) { RenderOnTheWindowPicture(state, kInitialDocument); }
void LongDocument(benchmark::State& state) { RenderOnTheWindowPicture(state, Document(32766)); }
void LongDocumentFitted(benchmark::State& state) { RenderFitted(state, Document(32766)); }
void HugeDocumentFitted(benchmark::State& state) { RenderFitted(state, Document(200000)); }

}  // namespace

BENCHMARK(InitialDocument)->ArgName("zoom")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(LongDocument)->ArgName("zoom")->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LongDocumentFitted)->ArgName("zoom")->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(HugeDocumentFitted)->ArgName("zoom")->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(StreamedMillionCharacters)
    ->ArgNames({"zoom", "workers"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(LayoutMillionCharacters)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
