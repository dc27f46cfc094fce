// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// Font import and export at the size of GNU Unifont (57,000 glyphs of 16 x 16,
// made up here so that every machine measures the same font): reading the
// BDF, writing the font folder (a strip of 30 rows), reading it back, BMFont
// and BDF export; the font editor opening, painting and saving it. A picture
// with a font of that size: bench/render,
// KeystrokeWithUnifontSizedFont.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "fontio/BdfReader.h"
#include "fontio/BdfWriter.h"
#include "fontio/BmFontWriter.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fontio/FontModel.h"
#include "fonts/FontLoader.h"

using namespace glyphoria;

namespace {

constexpr int kGlyphs = 57000;

// A BDF font of kGlyphs glyphs from U+4E00 on, random bits, DWIDTH 16.
const QByteArray& BigBdf() {
    static const QByteArray bdf = [] {
        QRandomGenerator random(14);
        QByteArray text =
            "STARTFONT 2.1\nFONTBOUNDINGBOX 16 16 0 -2\nSTARTPROPERTIES 2\n"
            "FAMILY_NAME \"Bench\"\nCHARSET_REGISTRY \"ISO10646\"\nENDPROPERTIES\n"
            "CHARS " +
            QByteArray::number(kGlyphs) + "\n";
        for (int g = 0; g < kGlyphs; ++g) {
            text += "STARTCHAR g\nENCODING " + QByteArray::number(0x4E00 + g) +
                    "\nDWIDTH 16 0\nBBX 16 16 0 -2\nBITMAP\n";
            for (int row = 0; row < 16; ++row) {
                text +=
                    QByteArray::number(random.bounded(0x10000), 16).rightJustified(4, '0') + '\n';
            }
            text += "ENDCHAR\n";
        }
        return text + "ENDFONT\n";
    }();
    return bdf;
}

const GlyphSet& BigSet() {
    static const GlyphSet set = BdfReader::Read(BigBdf(), "bench.bdf", "bench").Value();
    return set;
}

// The set written once as a font folder, for the runs that read it.
const FontRecord& BigFont() {
    static QTemporaryDir dir;
    static const FontRecord font = [] {
        if (auto failure = FontFolderWriter::Write(BigSet(), dir.path(), "Bench", true)) {
            qFatal("%s", qPrintable(failure->WithPath()));
        }
        return FontLoader::ReadFontDescriptor(dir.path(), "Bench").Value();
    }();
    return font;
}

void ReadBdf(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BdfReader::Read(BigBdf(), "bench.bdf", "bench"));
    state.SetBytesProcessed(state.iterations() * BigBdf().size());
}
BENCHMARK(ReadBdf)->Unit(benchmark::kMillisecond);

void WriteFontFolder(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        if (auto failure = FontFolderWriter::Write(BigSet(), dir.path(), "Bench", true)) {
            state.SkipWithError(qPrintable(failure->WithPath()));
            break;
        }
    }
}
BENCHMARK(WriteFontFolder)->Unit(benchmark::kMillisecond);

void ReadFontFolder(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FontFolderReader::Read(BigFont()));
}
BENCHMARK(ReadFontFolder)->Unit(benchmark::kMillisecond);

void ExportBmFont(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        if (auto failure = BmFontWriter::Write(BigSet(), dir.path(), "Bench", true)) {
            state.SkipWithError(qPrintable(failure->WithPath()));
            break;
        }
    }
}
BENCHMARK(ExportBmFont)->Unit(benchmark::kMillisecond);

void ExportBdf(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        if (auto failure = BdfWriter::Write(BigSet(), dir.filePath("bench.bdf"), "Bench", true)) {
            state.SkipWithError(qPrintable(failure->WithPath()));
            break;
        }
    }
}
BENCHMARK(ExportBdf)->Unit(benchmark::kMillisecond);

// The font editor's model of the same font: made from the set, a pixel
// painted (the strip patched for the preview), and the whole folder saved.
FontModel& BigModel() {
    static FontModel model = FontModel::FromSet(BigSet());
    return model;
}

void OpenInTheEditor(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FontModel::Open(BigFont()));
}
BENCHMARK(OpenInTheEditor)->Unit(benchmark::kMillisecond);

void PaintAPixelInTheEditor(benchmark::State& state) {
    FontModel& model = BigModel();
    benchmark::DoNotOptimize(model.Strip());
    int step = 0;
    for (auto _ : state) {
        model.Paint(30000, {step % 16, 5}, (step / 16) % 2 ? 0 : 0xFFFFFFFFu);
        benchmark::DoNotOptimize(model.Strip());
        ++step;
    }
}
BENCHMARK(PaintAPixelInTheEditor)->Unit(benchmark::kMicrosecond);

void SaveFromTheEditor(benchmark::State& state) {
    QTemporaryDir dir;
    FontModel& model = BigModel();
    int step = 0;
    for (auto _ : state) {
        model.Paint(100, {step++ % 16, 3}, 0xFFFFFFFFu);
        if (auto failure = model.Save(dir.path(), "Bench", true)) {
            state.SkipWithError(qPrintable(failure->WithPath()));
            break;
        }
    }
}
BENCHMARK(SaveFromTheEditor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
