// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// How long the window takes from a user's action to the finished picture:
// a keystroke in a short, a long and two huge documents, and the Open of a
// large and a huge file; a stroke in the font editor. Runs on the offscreen platform unless another
// one is asked for.

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "about/MemoryRegistry.h"
#include "about/ProgramLauncher.h"
#include "fonteditor/FontEditor.h"
#include "fontio/FontModel.h"
#include "fonts/FontLoader.h"
#include "fonts/FontShapeFile.h"
#include "mainwindow/FontChooser.h"
#include "mainwindow/frmMain.h"
#include "picturefiles/PictureReader.h"
#include "render/FontKerning.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// A control of the window, found by its object name.
template <typename Control>
Control* Find(QWidget& window, const char* name) {
    return window.findChild<Control*>(QLatin1String(name));
}

// Accepts every file dialog with one name; nothing is shown.
class FixedDialog : public ui::CommonDialog {
public:
    bool ShowOpen() override { return Accept(); }
    bool ShowSave() override { return Accept(); }
    bool ShowColor() override { return true; }
    QString answer;

private:
    bool Accept() {
        FileName = answer;
        return true;
    }
};

class SilentMessages : public ui::Messages {
public:
    void Show(const QString& text, Style, const QString&) override {
        qFatal("%s", qPrintable(text));
    }
    void EndProgram(int) override { qFatal("the window ended the program"); }
};

class NoLauncher : public about::ProgramLauncher {
public:
    bool StartDetached(const QString&) override { return false; }
};

// A shown window on the shipped fonts, its document focused.
struct BenchWindow {
    FixedDialog dialog;
    SilentMessages messages;
    about::MemoryRegistry registry;
    NoLauncher launcher;
    frmMain window;

    explicit BenchWindow(FontFolders folders = QStringLiteral(GLYPHORIA_SHIPPED_FONTS))
        : window(std::move(folders), dialog, messages, registry, launcher) {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) qWarning("the window did not become active");
        Find<QPlainTextEdit>(window, "Text1")->setFocus();
    }
};

// Alternately types a letter and takes it back, so the document keeps its size.
// With `painted`, each keystroke lasts until the picture's view is painted
// too: what the window draws when it is shown, not only when it renders.
void TypeKeystrokes(benchmark::State& state, BenchWindow& bench, QWidget* painted = nullptr) {
    Find<QPlainTextEdit>(bench.window, "Text1")->moveCursor(QTextCursor::End);
    const int rendersBefore = bench.window.RenderCount();
    bool typeLetter = true;
    for (auto _ : state) {
        if (typeLetter) {
            QTest::keyClick(Find<QPlainTextEdit>(bench.window, "Text1"), 'A');
        } else {
            QTest::keyClick(Find<QPlainTextEdit>(bench.window, "Text1"), Qt::Key_Backspace);
        }
        if (painted) benchmark::DoNotOptimize(painted->grab());
        typeLetter = !typeLetter;
    }
    const int renders = bench.window.RenderCount() - rendersBefore;
    if (renders != state.iterations()) state.SkipWithError("not one render per keystroke");
    state.counters["characters"] = static_cast<double>(bench.window.DocumentText().size());
}

void BM_KeystrokeInTheInitialDocument(benchmark::State& state) {
    BenchWindow bench;
    TypeKeystrokes(state, bench);
}
BENCHMARK(BM_KeystrokeInTheInitialDocument)->Unit(benchmark::kMicrosecond);

// 32,766 characters: lines of 60 letters and digits, each ended by CR LF.
QString LongDocument() {
    const QString line =
        QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 ABCD\r\n");
    QString text;
    while (text.size() + line.size() <= 32766) text += line;
    text += QString(32766 - text.size(), QLatin1Char('X'));
    return text;
}

void BM_KeystrokeInA32766CharacterDocument(benchmark::State& state) {
    BenchWindow bench;
    Find<QPlainTextEdit>(bench.window, "Text1")->setPlainText(LongDocument());
    TypeKeystrokes(state, bench);
}
BENCHMARK(BM_KeystrokeInA32766CharacterDocument)->Unit(benchmark::kMicrosecond);

// A keystroke with the picture transparent against the same keystroke opaque:
// the 32,766-character document, and a licence text (the GPL's 35,000
// characters, as every Debian system keeps it) with Fit to text; at zoom 1 and
// 2; each until the picture's view is painted.
void BM_TransparentKeystroke(benchmark::State& state) {
    const bool licence = state.range(0) != 0;
    const int zoom = static_cast<int>(state.range(1));
    const bool transparent = state.range(2) != 0;
    BenchWindow bench;
    QString text = LongDocument();
    if (licence) {
        QFile file(QStringLiteral("/usr/share/common-licenses/GPL-3"));
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("/usr/share/common-licenses/GPL-3 cannot be read");
            return;
        }
        text =
            QString::fromUtf8(file.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
    Find<QPlainTextEdit>(bench.window, "Text1")->setPlainText(text);
    Find<QPushButton>(bench.window, "Command2")->click();  // the panel's boxes shown
    Find<QScrollBar>(bench.window, "HScroll1")->setValue(zoom);
    if (licence) Find<QCheckBox>(bench.window, "FitToTextBox")->click();
    if (transparent) Find<QCheckBox>(bench.window, "TransparentBox")->click();
    Find<QPlainTextEdit>(bench.window, "Text1")->setFocus();
    TypeKeystrokes(state, bench, Find<QAbstractScrollArea>(bench.window, "Picture2")->viewport());
}
BENCHMARK(BM_TransparentKeystroke)
    ->ArgNames({"licence", "zoom", "transparent"})
    ->ArgsProduct({{0, 1}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A keystroke in the 32,766-character document with Proportional ticked, as
// the lettering settings set it: as it stands (0), wrapped at 300 pixels and
// centred (1), and kerned by the ink as well (2); each until the picture's
// view is painted, as the user sees it.
void BM_LetteringKeystroke(benchmark::State& state) {
    const int lettering = static_cast<int>(state.range(0));
    BenchWindow bench;
    Find<QPlainTextEdit>(bench.window, "Text1")->setPlainText(LongDocument());
    Find<QPushButton>(bench.window, "Command2")->click();  // the panel's boxes shown
    Find<QCheckBox>(bench.window, "ProportionalBox")->click();
    if (lettering >= 1) {
        auto* wrap = Find<QLineEdit>(bench.window, "WrapBox");
        wrap->setFocus(Qt::MouseFocusReason);
        wrap->setText(QStringLiteral("300"));
        Find<QComboBox>(bench.window, "AlignBox")->setCurrentIndex(1);
    }
    if (lettering >= 2) Find<QCheckBox>(bench.window, "KernBox")->click();
    Find<QPlainTextEdit>(bench.window, "Text1")->setFocus(Qt::MouseFocusReason);
    TypeKeystrokes(state, bench, Find<QAbstractScrollArea>(bench.window, "Picture2")->viewport());
}
BENCHMARK(BM_LetteringKeystroke)
    ->ArgName("lettering")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

// The start font alone in a fonts folder of its own, with metrics
// (shape.txt) that reproduce its ink spacing exactly when `withMetrics`: a
// picture in the font's own spacing that is the same as in ink spacing.
QString StartFontCopy(const QTemporaryDir& folder, bool withMetrics) {
    const QString name = QStringLiteral("Basic 5x7");
    const QDir shipped(QStringLiteral(GLYPHORIA_SHIPPED_FONTS "/") + name);
    const QDir copy(folder.filePath(name));
    if (!QDir().mkpath(copy.path())) return {};
    for (const QString& file : shipped.entryList(QDir::Files)) {
        if (!QFile::copy(shipped.filePath(file), copy.filePath(file))) return {};
    }
    if (withMetrics) {
        const Result<FontRecord> font = FontLoader::ReadFontDescriptor(folder.path(), name);
        if (!font) return {};
        const Result<PixelImage> strip = PictureReader::Load(font.Value().BitmapPath);
        if (!strip) return {};
        QFile shape(copy.filePath(FontShapeFile::kFileName));
        if (!shape.open(QIODevice::WriteOnly)) return {};
        shape.write(
            FontShapeFile::Format(FontKerning::InkMetrics(font.Value(), strip.Value())).toUtf8());
    }
    return folder.path();
}

// A keystroke with Proportional ticked in the 32,766-character document, the
// start font spaced by its ink (0) and by metrics of its own that give the
// same picture (1); each until the picture's view is painted.
void BM_OwnSpacingKeystroke(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString fonts = StartFontCopy(folder, state.range(0) != 0);
    if (fonts.isEmpty()) {
        state.SkipWithError("the start font could not be copied");
        return;
    }
    BenchWindow bench{FontFolders(fonts)};
    Find<QPlainTextEdit>(bench.window, "Text1")->setPlainText(LongDocument());
    Find<QPushButton>(bench.window, "Command2")->click();  // the panel's boxes shown
    Find<QCheckBox>(bench.window, "ProportionalBox")->click();
    Find<QPlainTextEdit>(bench.window, "Text1")->setFocus(Qt::MouseFocusReason);
    TypeKeystrokes(state, bench, Find<QAbstractScrollArea>(bench.window, "Picture2")->viewport());
}
BENCHMARK(BM_OwnSpacingKeystroke)
    ->ArgName("metrics")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// A step of the wheel through a fitted picture too large to keep whole (the
// 32,766-character document at zoom 10, over a gigabyte as a whole picture):
// each step draws the part in view from the picture's bands; and the same
// through the window's own picture at a view zoom of 16x.
void BM_ScrollStep(benchmark::State& state) {
    const bool huge = state.range(0) != 0;
    BenchWindow bench;
    auto* box = Find<PictureBox>(bench.window, "Picture2");
    if (huge) {
        Find<QPlainTextEdit>(bench.window, "Text1")->setPlainText(LongDocument());
        Find<QPushButton>(bench.window, "Command2")->click();
        Find<QScrollBar>(bench.window, "HScroll1")->setValue(10);
        Find<QCheckBox>(bench.window, "FitToTextBox")->click();
        if (!box->Shown().IsNull()) {
            state.SkipWithError("the fitted picture is kept whole: not the banded case");
            return;
        }
    } else {
        box->SetView(ViewZoom::Factor(16));
    }
    QScrollBar* down = box->verticalScrollBar();
    down->setValue(0);
    int direction = 1;
    for (auto _ : state) {
        if (down->value() == down->maximum()) direction = -1;
        if (down->value() == 0) direction = 1;
        down->setValue(down->value() + direction * down->singleStep());
        box->viewport()->repaint();
    }
    state.counters["picture rows"] = box->PictureSize().height();
}
BENCHMARK(BM_ScrollStep)->ArgName("huge")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// About 1 MB: 16,000 lines of 63 characters and CR LF.
QByteArray LargeFile() {
    QByteArray bytes;
    bytes.reserve(16000 * 65);
    for (int i = 0; i < 16000; ++i) {
        bytes += QByteArray::number(i).rightJustified(6, '0');
        bytes += " THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 ABC\r\n";
    }
    return bytes;
}

// Writes the bytes to a file of the folder; an empty name when that fails.
QString WriteBenchFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
    return path;
}

// Open of the file, from the command to the finished picture, once per
// iteration, each starting from a short document.
void OpenEachIteration(benchmark::State& state, const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString path = WriteBenchFile(dir, QStringLiteral("document.txt"), bytes);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    BenchWindow bench;
    bench.dialog.answer = path;
    int renders = 0;
    for (auto _ : state) {
        const int before = bench.window.RenderCount();
        Find<QPushButton>(bench.window, "Command4")->click();
        state.PauseTiming();
        renders += bench.window.RenderCount() - before;
        Find<QPlainTextEdit>(bench.window, "Text1")->setPlainText(QString());
        state.ResumeTiming();
    }
    if (renders != state.iterations()) state.SkipWithError("not one render per Open");
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_OpenA1MegabyteFile(benchmark::State& state) { OpenEachIteration(state, LargeFile()); }
BENCHMARK(BM_OpenA1MegabyteFile)->Unit(benchmark::kMillisecond);

// Exactly 1,000,000 characters, built as LongDocument is.
QString MillionCharacterDocument() {
    constexpr qsizetype kSize = 1000000;
    const QString line =
        QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 ABCD\r\n");
    QString text;
    text.reserve(kSize);
    while (text.size() + line.size() <= kSize) text += line;
    text += QString(kSize - text.size(), QLatin1Char('X'));
    return text;
}

void BM_KeystrokeInA1000000CharacterDocument(benchmark::State& state) {
    BenchWindow bench;
    Find<QPlainTextEdit>(bench.window, "Text1")->setPlainText(MillionCharacterDocument());
    TypeKeystrokes(state, bench);
}
BENCHMARK(BM_KeystrokeInA1000000CharacterDocument)->Unit(benchmark::kMillisecond);

// At least 10 MB of UTF-8 as users bring it: numbered lines with Cyrillic
// words, ended in turn by LF, CR LF and a lone CR; the last line left open.
QByteArray MixedTenMegabyteFile() {
    constexpr qsizetype kSize = qsizetype(10) << 20;
    const QByteArray words = QStringLiteral(
                                 " THE QUICK BROWN FOX 0123456789 \u041f\u0420\u0418"
                                 "\u0412\u0415\u0422 \u041c\u0418\u0420 ")
                                 .toUtf8();
    const QByteArray ends[] = {"\n", "\r\n", "\r"};
    QByteArray bytes;
    bytes.reserve(kSize + 128);
    for (int i = 0; bytes.size() < kSize; ++i) {
        if (i > 0) bytes += ends[(i - 1) % 3];
        bytes += QByteArray::number(i).rightJustified(7, '0') + words;
    }
    return bytes;
}

void BM_OpenA10MegabyteFile(benchmark::State& state) {
    OpenEachIteration(state, MixedTenMegabyteFile());
}
BENCHMARK(BM_OpenA10MegabyteFile)->Unit(benchmark::kMillisecond);

// The same 10 MB file, opened once as a user would, then typed at its end.
void BM_KeystrokeInA10MegabyteDocument(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteBenchFile(dir, QStringLiteral("mixed.txt"), MixedTenMegabyteFile());
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    BenchWindow bench;
    bench.dialog.answer = path;
    Find<QPushButton>(bench.window, "Command4")->click();
    TypeKeystrokes(state, bench);
}
BENCHMARK(BM_KeystrokeInA10MegabyteDocument)->Unit(benchmark::kMillisecond);

// A font of 1,000 characters of 16 x 16 (U+4E00 on), every other pixel inked,
// in a fonts folder of its own; the text is 40 of its characters.
struct ThousandGlyphFont {
    QTemporaryDir dir;
    QString text;

    ThousandGlyphFont() {
        QList<char32_t> characters;
        for (char32_t c = 0x4E00; c < 0x4E00 + 1000; ++c) characters.append(c);
        FontModel model(16, 16, kFntFont, characters);
        for (qsizetype g = 0; g < model.Size(); ++g) {
            for (int y = 0; y < 16; y += 2) model.DrawLine(g, {0, y}, {15, y}, 0xFFFFFFFFu);
        }
        if (auto failure = model.Save(dir.path(), QStringLiteral("Thousand"), false))
            qFatal("%s", qPrintable(failure->WithPath()));
        for (int i = 0; i < 40; ++i) text += QChar(char16_t(0x4E00 + i * 7));
    }
};

// One step of a pencil stroke in the font editor: the mouse moves on the
// grid, the pixel is painted, the preview under the editor and the main
// window's picture (which shows the font) are drawn again. A frame is 16 ms.
void BM_StrokeStepInTheEditorWithAThousandGlyphFont(benchmark::State& state) {
    ThousandGlyphFont font;
    BenchWindow bench(FontFolders(font.dir.path()));
    Find<QPlainTextEdit>(bench.window, "Text1")->setPlainText(font.text);
    fonteditor::FontEditor* editor = bench.window.EditFont(QStringLiteral("Thousand"));
    if (!editor) {
        state.SkipWithError("the editor did not open");
        return;
    }
    editor->ChooseGlyph(7);
    fonteditor::PixelGrid* grid = editor->Grid();
    const int scale = grid->Scale();
    const QPoint origin((grid->width() - 16 * scale) / 2, (grid->height() - 16 * scale) / 2);
    const auto centre = [&](int x, int y) {
        return origin + QPoint(x * scale + scale / 2, y * scale + scale / 2);
    };
    QTest::mousePress(grid, Qt::LeftButton, {}, centre(0, 1));
    const int rendersBefore = bench.window.RenderCount();
    int step = 0;
    for (auto _ : state) {
        QTest::mouseMove(grid, centre(step % 16, 1 + (step / 16) % 14));
        ++step;
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, centre(step % 16, 1));
    const int renders = bench.window.RenderCount() - rendersBefore;
    if (renders < state.iterations())
        state.SkipWithError("a stroke step left the picture as it was");
    state.counters["glyphs"] = 1000;
}
BENCHMARK(BM_StrokeStepInTheEditorWithAThousandGlyphFont)->Unit(benchmark::kMillisecond);

// A catalogue of `count` fonts: the shipped ones again and again, each
// folder under a name of its own.
std::unique_ptr<QTemporaryDir> ManyFonts(int count) {
    auto folder = std::make_unique<QTemporaryDir>();
    const QDir shipped(QStringLiteral(GLYPHORIA_SHIPPED_FONTS));
    const QStringList names = shipped.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (int k = 0; k < count; ++k) {
        const QString from = shipped.filePath(names.at(k % names.size()));
        const QString to = folder->filePath(QStringLiteral("Font %1").arg(k, 4, 10, QChar(u'0')));
        QDir().mkpath(to);
        for (const QString& file : QDir(from).entryList(QDir::Files))
            QFile::copy(QDir(from).filePath(file), QDir(to).filePath(file));
    }
    return folder;
}

// The font chooser opened afresh on a catalogue of range(0) fonts, until its
// first picture is on screen: only the rows shown are drawn, so the cost
// stays the same however long the catalogue.
void BM_OpenTheFontChooser(benchmark::State& state) {
    const std::unique_ptr<QTemporaryDir> folder = ManyFonts(int(state.range(0)));
    SharedState catalogue;
    if (LoadFonts(FontFolders(folder->path()), catalogue)) {
        state.SkipWithError("the catalogue did not load");
        return;
    }
    int drawn = 0;
    for (auto _ : state) {
        FontChooser chooser;
        chooser.resize(240, 600);
        chooser.Follow(catalogue.Fonts, 1, catalogue.Fonts.first());
        chooser.show();
        benchmark::DoNotOptimize(chooser.grab());
        drawn = chooser.Fonts().PreviewsDrawn();
    }
    state.counters["fonts"] = double(catalogue.FontCount());
    state.counters["previews drawn"] = drawn;
}
BENCHMARK(BM_OpenTheFontChooser)->Arg(5)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

// A keystroke in the initial document with the font chooser shown (1) or not
// (0): what keeping the list and the glyph map in step costs a render.
void BM_KeystrokeBesideTheFontChooser(benchmark::State& state) {
    BenchWindow bench;
    bench.window.ShowFontChooser(state.range(0) != 0);
    Find<QPlainTextEdit>(bench.window, "Text1")->setFocus();
    TypeKeystrokes(state, bench);
}
BENCHMARK(BM_KeystrokeBesideTheFontChooser)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
