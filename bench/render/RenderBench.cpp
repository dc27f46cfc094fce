// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// The renderer's speed on the documents the window and glyphoria-render meet,
// every run including the strip load from disk (the renderer does it at every
// render).
#include <benchmark/benchmark.h>

#if defined(__linux__)
#include <sys/resource.h>
#endif

#include <optional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "fonts/FontLoader.h"
#include "fonts/SharedState.h"
#include "picturefiles/BmpEncoder.h"
#include "picturefiles/PictureFormat.h"
#include "render/BandedRender.h"
#include "render/GlyphLookup.h"
#include "render/PictureFile.h"
#include "render/PictureJob.h"
#include "render/RenderSurfaces.h"
#include "render/StripCache.h"
#include "render/Surface.h"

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
        PixelImage strip(int(font_.Charset.size()) * 6 - 1, 8, PixelImage::Format::Rgb32);
        for (int y = 0; y < strip.Height(); ++y) {
            for (int x = 0; x < strip.Width(); ++x)
                strip.SetPixel(x, y, (x * 7 + y * 3) % 5 ? 0xFFFF00FF : 0xFFFFFFFF);
        }
        if (auto failure = PictureFile::SaveImage(strip, font_.BitmapPath)) {
            qFatal("%s", qPrintable(failure->WithPath()));
        }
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
    RenderSettings settings = SharedState::StartSettings(Font(), false);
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
        benchmark::DoNotOptimize(surfaces.Output.Pixels().ConstRow(0));
    }
}

// A keystroke with Proportional ticked on a document of range(1)
// characters: the font spaced by its ink (range(0) 0) or by its own
// metrics, every glyph its own advance and some pairs kerned, as an
// imported font has them (1).
void ProportionalKeystroke(benchmark::State& state) {
    FontRecord font = Font();
    if (state.range(0) == 1) {
        font.Shape = FontShape::CellMetrics(font.GlyphWidth, font.GlyphHeight);
        GlyphLookup::ForEachCodePoint(font.Charset, [&](char32_t c) {
            font.Shape.Glyphs.insert(c, {qint32(c % 3) + 4, 0, font.GlyphHeight});
        });
        for (const char* pair : {"AV", "AW", "LT", "To", "Te", "Vo", "We", "ov"}) {
            font.Shape.Kerning.insert(FontShape::KerningKey(char32_t(pair[0]), char32_t(pair[1])),
                                      -1);
        }
    }
    RenderSettings settings = StartSettings(1);
    settings.Proportional = true;
    const QString text = Document(static_cast<int>(state.range(1)));
    RenderSurfaces surfaces;
    for (auto _ : state) {
        const auto failure = RenderText(text, font, settings, surfaces);
        if (failure) state.SkipWithError(qPrintable(failure->Description));
        benchmark::DoNotOptimize(surfaces.Output.Pixels().ConstRow(0));
    }
}

void RenderFitted(benchmark::State& state, const QString& text) {
    const RenderSettings settings = StartSettings(static_cast<qint16>(state.range(0)));
    for (auto _ : state) {
        const Result<PixelImage> picture =
            PictureJob(text, Font(), settings, PictureFrame::Fitted()).Picture();
        if (!picture) state.SkipWithError(qPrintable(picture.Error().Description));
        benchmark::DoNotOptimize(picture.Value().ConstRow(0));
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

// A million characters in the shipped 8x13 font, fitted, drawn and encoded
// band by band on `workers` threads (0: all) into a file that keeps
// nothing: the cost of the picture without the disk's.
void StreamMillionCharacters(benchmark::State& state, RenderSettings settings, int workers) {
    const std::optional<FontRecord> font = Terminal();
    if (!font) {
        state.SkipWithError("the shipped fonts are not built");
        return;
    }
    static const QString text = PrintableLines(15625);
    settings.NoIndents = true;
    const PictureJob job(text, *font, settings, PictureFrame::Fitted());
    if (const auto failure = job.Check()) {
        state.SkipWithError(qPrintable(failure->Description));
        return;
    }
    QFile sink(QStringLiteral("/dev/null"));
    if (!sink.open(QIODevice::WriteOnly)) state.SkipWithError("no /dev/null");
    for (auto _ : state) {
        const auto failure = job.WriteBmp(sink, 0, workers);
        if (failure) state.SkipWithError(qPrintable(failure->Description));
    }
    state.SetBytesProcessed(state.iterations() *
                            BmpStreamWriter::FileBytes(job.Width(), job.Height()));
    state.counters["picture_MB"] =
        double(BmpStreamWriter::FileBytes(job.Width(), job.Height())) / (1 << 20);
}

// Arguments: zoom, workers (0: all).
void StreamedMillionCharacters(benchmark::State& state) {
    RenderSettings settings;
    settings.Zoom = static_cast<qint16>(state.range(0));
    StreamMillionCharacters(state, settings, static_cast<int>(state.range(1)));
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

// A run-length coded strip of 64 bytes that decodes to 8192 x 8192 pixels,
// the most the program reads: a font as small as it is costly.
FontRecord HugeRleFont(const QTemporaryDir& dir) {
    QByteArray bmp(64, '\0');
    const auto put = [&](int at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp[at + i] = char(value >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, 64, 4);           // file size
    put(10, 62, 4);          // pixels at: headers and a palette of 2
    put(14, 40, 4);          // information header
    put(18, 8192, 4);        // width
    put(22, 8192, 4);        // height
    put(26, 1, 2);           // planes
    put(28, 8, 2);           // bits a pixel
    put(30, 1, 4);           // RLE8
    put(34, 2, 4);           // coded bytes
    put(46, 2, 4);           // colours used
    put(58, 0x00FFFFFF, 4);  // palette entry 1: white; entry 0 black
    bmp[62] = 0;             // end of the picture at once: the rest is entry 0
    bmp[63] = 1;
    FontRecord font = Font();
    font.BitmapPath = dir.filePath(QStringLiteral("huge.bmp"));
    QFile file(font.BitmapPath);
    if (file.open(QIODevice::WriteOnly)) file.write(bmp);
    file.close();
    // Saved a while ago: the window's strip cache keeps only strips that stand still.
    if (file.open(QIODevice::ReadWrite)) {
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60),
                         QFileDevice::FileModificationTime);
    }
    return font;
}

// A keystroke in the window with that font: the picture of the first
// document, the strip read through the window's cache (1) or afresh (0).
void KeystrokeWithHugeRleStrip(benchmark::State& state) {
    const QTemporaryDir dir;
    const FontRecord font = HugeRleFont(dir);
    const RenderSettings settings = StartSettings(1);
    StripCache strips;
    RenderSurfaces surfaces;
    for (auto _ : state) {
        const PictureJob job(kInitialDocument, font, settings, PictureFrame::Window(),
                             state.range(0) ? &strips : nullptr);
        if (job.Check()) state.SkipWithError(qPrintable(job.Check()->WithPath()));
        if (auto failure = PresentPicture(job, surfaces)) {
            state.SkipWithError(qPrintable(failure->WithPath()));
        }
        benchmark::DoNotOptimize(surfaces.Output.Pixels().ConstRow(0));
    }
}

// A font of GNU Unifont's size, made up so that every machine measures the
// same font: 57,000 random glyphs of 16 x 16 for the basic plane from U+0100
// on, FNT, stored as a strip of 30 rows of 1,927 cells (descriptor line 6),
// saved a while ago.
class UnifontSizedFont {
public:
    static constexpr int kGlyphs = 57000;
    static constexpr int kPerRow = 1927;

    UnifontSizedFont() {
        QList<char32_t> characters;
        for (char32_t c = 0x100; characters.size() < kGlyphs; ++c) {
            if (c < 0xD800 || c > 0xDFFF) characters.append(c);
        }
        const QString charset = QString::fromUcs4(characters.constData(), characters.size());
        const int rows = (kGlyphs + kPerRow - 1) / kPerRow;
        PixelImage strip(kPerRow * 17 - 1, rows * 17, PixelImage::Format::Indexed8);
        strip.SetColourTable({MakeRgb(255, 0, 255), MakeRgb(255, 255, 255)});
        strip.Fill(0);
        QRandomGenerator random(14);
        for (int g = 0; g < kGlyphs; ++g) {
            const int left = g % kPerRow * 17, top = g / kPerRow * 17 + 1;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x)
                    strip.SetPixelIndex(left + x, top + y, random.bounded(2));
            }
        }
        const QString folder = dir_.filePath(QStringLiteral("Big"));
        QDir().mkpath(folder);
        QFile bmp(folder + QStringLiteral("/font.bmp"));
        if (bmp.open(QIODevice::WriteOnly))
            bmp.write(BmpEncoder::Encode(strip, PictureFormat::kPixelsPerMetre));
        QFile descriptor(folder + QStringLiteral("/font.dat"));
        if (descriptor.open(QIODevice::WriteOnly)) {
            descriptor.write(QStringLiteral("sz:16,16\nchrs:%1\ntype:FNT\ncolor:255,0,255\n"
                                            "comp:BIN\ncols:%2\n")
                                 .arg(charset)
                                 .arg(kPerRow)
                                 .toUtf8());
        }
        descriptor.close();
        QFile bitmap(folder + QStringLiteral("/font.bmp"));
        if (bitmap.open(QIODevice::ReadWrite)) {
            bitmap.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60),
                               QFileDevice::FileModificationTime);
        }
        if (auto font = FontLoader::ReadFontDescriptor(dir_.path(), QStringLiteral("Big"))) {
            font_ = font.Value();
        } else {
            failure_ = font.Error().WithPath();
        }
    }
    const std::optional<FontRecord>& Font() const { return font_; }
    const QString& Failure() const { return failure_; }

private:
    QTemporaryDir dir_;
    std::optional<FontRecord> font_;
    QString failure_;
};

// A keystroke in the window with that font: a line of text in its glyphs
// (from the first, middle and last rows of the strip), the strip read
// through the window's cache (1) or afresh (0); Transparent ticked or not.
void KeystrokeWithUnifontSizedFont(benchmark::State& state) {
    static const UnifontSizedFont big;
    if (!big.Font()) {
        state.SkipWithError(qPrintable(big.Failure()));
        return;
    }
    const FontRecord& font = *big.Font();
    const QString text = font.Charset.left(8) + font.Charset.mid(28000, 8) + u' ' +
                         font.Charset.right(8) + QStringLiteral("\r\n") +
                         font.Charset.mid(1920, 16);
    const RenderSettings settings = SharedState::StartSettings(font, false);
    StripCache strips;
    RenderSurfaces surfaces;
    for (auto _ : state) {
        const PictureJob job(text, font, settings, PictureFrame::Window(),
                             state.range(0) ? &strips : nullptr);
        if (job.Check()) state.SkipWithError(qPrintable(job.Check()->WithPath()));
        if (auto failure = PresentPicture(job, surfaces)) {
            state.SkipWithError(qPrintable(failure->WithPath()));
        }
        if (state.range(1)) benchmark::DoNotOptimize(job.Mask());
        benchmark::DoNotOptimize(surfaces.Output.Pixels().ConstRow(0));
    }
}

// A keystroke in the window with that font kerned by the ink: the
// 32,766-character document written in 64 of its characters, those of the
// first cells (0) or of cells 30,000 on (1), where the pulls kept are looked
// up by place and by their pair.
void KernedKeystrokeWithUnifontSizedFont(benchmark::State& state) {
    static const UnifontSizedFont big;
    if (!big.Font()) {
        state.SkipWithError(qPrintable(big.Failure()));
        return;
    }
    const FontRecord& font = *big.Font();
    const QString letters = font.Charset.mid(state.range(0) ? 30000 : 0, 64);
    QString text = Document(32766);
    for (QChar& c : text) {
        if (c != u' ' && c != u'\r' && c != u'\n') c = letters[c.unicode() % letters.size()];
    }
    RenderSettings settings = SharedState::StartSettings(font, false);
    settings.Proportional = true;
    settings.AutoKern = true;
    StripCache strips;
    RenderSurfaces surfaces;
    for (auto _ : state) {
        const auto failure = RenderText(text, font, settings, surfaces, &strips);
        if (failure) state.SkipWithError(qPrintable(failure->WithPath()));
        benchmark::DoNotOptimize(surfaces.Output.Pixels().ConstRow(0));
    }
}

// A keystroke in the window with Transparent ticked, for a strip of 2 x 1
// pixels whose descriptor claims 16 cells of 1023 x 32767: the picture and
// its mask.
void TransparentKeystrokeWithClaimedHugeCells(benchmark::State& state) {
    const QTemporaryDir dir;
    FontRecord font;
    font.Charset = QStringLiteral("ABCDEFGHIJKLMNOP");
    font.GlyphWidth = 1023;
    font.GlyphHeight = 32767;
    font.Kind = kPicFont;
    font.KeyColor = RgbColour(0, 255, 0);
    font.BitmapPath = dir.filePath(QStringLiteral("font.bmp"));
    PixelImage strip(2, 1, PixelImage::Format::Rgb32);
    strip.Fill(MakeRgb(0, 255, 0));
    if (auto failure = PictureFile::SaveImage(strip, font.BitmapPath)) {
        state.SkipWithError(qPrintable(failure->WithPath()));
        return;
    }
    const RenderSettings settings = SharedState::StartSettings(font, false);
    StripCache strips;
    for (auto _ : state) {
        const PictureJob job(QStringLiteral("A"), font, settings, PictureFrame::Window(), &strips);
        const Result<PixelImage> mask = job.Mask();
        if (!mask) state.SkipWithError(qPrintable(mask.Error().Description));
        benchmark::DoNotOptimize(mask.Value().ConstRow(0));
    }
}

// A keystroke of the window with a long document, proportional spacing with
// the lettering: 0 as set, 1 wrapped at 300 pixels and centred, 2 wrapped
// and kerned by the ink. Through a strip cache, as the window renders: what
// it keeps of the font from one keystroke to the next is kept here too.
void LetteringKeystroke(benchmark::State& state) {
    RenderSettings settings = StartSettings(1);
    settings.Proportional = true;
    if (state.range(0) >= 1) {
        settings.WrapWidth = 300;
        settings.Align = Alignment::Centre;
    }
    settings.AutoKern = state.range(0) >= 2;
    static const QString text = Document(32766);
    RenderSurfaces surfaces;
    StripCache strips;
    for (auto _ : state) {
        const auto failure = RenderText(text, Font(), settings, surfaces, &strips);
        if (failure) state.SkipWithError(qPrintable(failure->Description));
        benchmark::DoNotOptimize(surfaces.Output.Pixels().ConstRow(0));
    }
}

// The whole fitted picture of a long document: 0 plain, 1 with a one-pixel
// outline and a shadow. Argument 2: the zoom.
void EffectsOnFittedPicture(benchmark::State& state) {
    RenderSettings settings = StartSettings(static_cast<qint16>(state.range(1)));
    if (state.range(0) == 1) {
        settings.Outline = OutlineEffect{RgbColour(0, 0, 0), 1, true};
        settings.Shadow = ShadowEffect{RgbColour(128, 128, 128), 1, 1};
    }
    static const QString text = Document(32766);
    for (auto _ : state) {
        const Result<PixelImage> picture =
            PictureJob(text, Font(), settings, PictureFrame::Fitted()).Picture();
        if (!picture) state.SkipWithError(qPrintable(picture.Error().Description));
        benchmark::DoNotOptimize(picture.Value().ConstRow(0));
    }
}

// A million characters wrapped at 400 pixels, without (0) and with (1) an
// outline, drawn and written band by band into a file that keeps nothing;
// the counter is the process's peak memory, which stays that of a few bands.
void StreamedMillionCharactersLettered(benchmark::State& state) {
    RenderSettings settings;
    settings.Zoom = 1;
    settings.WrapWidth = 400;
    if (state.range(0) == 1) settings.Outline = OutlineEffect{RgbColour(255, 0, 0), 1, true};
    StreamMillionCharacters(state, settings, 0);
#if defined(__linux__)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
#endif
}

void InitialDocument(benchmark::State& state) { RenderOnTheWindowPicture(state, kInitialDocument); }
void LongDocument(benchmark::State& state) { RenderOnTheWindowPicture(state, Document(32766)); }
void LongDocumentFitted(benchmark::State& state) { RenderFitted(state, Document(32766)); }
void HugeDocumentFitted(benchmark::State& state) { RenderFitted(state, Document(200000)); }

}  // namespace

BENCHMARK(InitialDocument)->ArgName("zoom")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(LongDocument)->ArgName("zoom")->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProportionalKeystroke)
    ->ArgNames({"metrics", "characters"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({0, 32766})
    ->Args({1, 32766})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(LongDocumentFitted)->ArgName("zoom")->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(HugeDocumentFitted)->ArgName("zoom")->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(StreamedMillionCharacters)
    ->ArgNames({"zoom", "workers"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(KeystrokeWithHugeRleStrip)
    ->ArgName("cached")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KernedKeystrokeWithUnifontSizedFont)
    ->ArgName("beyond")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeWithUnifontSizedFont)
    ->ArgNames({"cached", "transparent"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TransparentKeystrokeWithClaimedHugeCells)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutMillionCharacters)->Unit(benchmark::kMillisecond);

BENCHMARK(LetteringKeystroke)
    ->ArgName("lettering")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EffectsOnFittedPicture)
    ->ArgNames({"effects", "zoom"})
    ->ArgsProduct({{0, 1}, {1, 3}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StreamedMillionCharactersLettered)
    ->ArgName("outline")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
