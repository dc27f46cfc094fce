// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// What the document box holds at a usable speed: the time to fill it with a
// document (setPlainText, then the first paint) and the time of a keystroke,
// for documents of many short lines, of line feeds alone, and of one long
// line, at growing sizes. The window's Open refuses documents beyond the
// limits these figures gave (DocumentLoader). Runs on the offscreen platform
// unless another one is asked for.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTest>

namespace {

enum Shape { kShortLines, kLineFeeds, kOneLine };

// About `characters` characters of the shape, in the document form (CR LF ends).
QString Document(Shape shape, qsizetype characters) {
    const QString line = shape == kShortLines  ? QString(62, u'x') + QStringLiteral("\r\n")
                         : shape == kLineFeeds ? QStringLiteral("\r\n")
                                               : QString();
    if (shape == kOneLine) return QString(characters, u'x') + QStringLiteral("\r\n");
    QString text;
    text.reserve(characters + line.size());
    while (text.size() < characters) text += line;
    return text;
}

// A document box set up as the window's.
struct Box {
    QPlainTextEdit edit;
    Box() {
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        edit.resize(457, 201);
        edit.show();
        QApplication::processEvents();
    }
};

void BM_FillTheBox(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const QString text = Document(shape, state.range(1));
    Box box;
    for (auto _ : state) {
        box.edit.setPlainText(text);
        QApplication::processEvents();
        state.PauseTiming();
        box.edit.clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(text.count(u'\r'));
}
BENCHMARK(BM_FillTheBox)
    ->ArgsProduct({{kShortLines}, {1 << 20, 4 << 20, 16 << 20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Line feeds alone cost far more a character: larger sizes take minutes and gigabytes.
BENCHMARK(BM_FillTheBox)
    ->ArgsProduct({{kLineFeeds, kOneLine}, {256 << 10, 1 << 20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A keystroke at the start of the document's first line.
void BM_KeystrokeInTheFirstLine(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    Box box;
    box.edit.setPlainText(Document(shape, state.range(1)));
    QApplication::processEvents();
    box.edit.moveCursor(QTextCursor::Start);
    bool type = true;
    for (auto _ : state) {
        if (type) {
            QTest::keyClick(&box.edit, 'A');
        } else {
            QTest::keyClick(&box.edit, Qt::Key_Backspace);
        }
        type = !type;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeInTheFirstLine)
    ->ArgsProduct({{kShortLines, kOneLine}, {100000, 1 << 20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
