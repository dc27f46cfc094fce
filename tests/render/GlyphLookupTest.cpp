// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "render/GlyphLookup.h"
#include "render/MissingGlyphs.h"
#include "render/TextLayout.h"

using namespace glyphoria;

namespace {

// The cell the renderer draws for a one-character text, or -1.
qint32 RenderedCell(const QString& character, const FontRecord& font) {
    // The default settings will do, since the cell number is wanted and not its place. A character
    // the font lacks leaves the layout without cells.
    const TextLayout layout = TextLayout::Build(character, font, RenderSettings{});
    return layout.Cells().empty() ? -1 : layout.Cells().front().Glyph;
}

}  // namespace

// Holds GlyphLookup to the renderer: for each charset, comparison and character, the cell it finds
// must be the expected one and also the one that TextLayout picks for the same text. Cells are
// counted from 0, and -1 means that the font has no such character.
class GlyphLookupTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheCellTheRendererDraws_data() {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("compareMode");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("cell");
        const QString latin = QStringLiteral("ABCabc");
        QTest::newRow("exact, capital") << latin << int(kBinaryCompare) << "B" << 1;
        QTest::newRow("exact, small") << latin << int(kBinaryCompare) << "b" << 4;
        // With case ignored, the small b already matches the capital B in cell 1, so the search
        // never gets to its own cell 4.
        QTest::newRow("text, small finds the first") << latin << int(kTextCompare) << "b" << 1;
        QTest::newRow("exact, absent") << "ABC" << int(kBinaryCompare) << "a" << -1;
        QTest::newRow("text, Cyrillic small through capital")
            << QStringLiteral("АБЖ") << int(kTextCompare) << QStringLiteral("ж") << 2;
        QTest::newRow("exact, Cyrillic small absent")
            << QStringLiteral("АБЖ") << int(kBinaryCompare) << QStringLiteral("ж") << -1;
        QTest::newRow("text, yo") << QStringLiteral("ЕЁ") << int(kTextCompare)
                                  << QStringLiteral("ё") << 1;
        QTest::newRow("twice: the first counts") << "XAYA" << int(kBinaryCompare) << "A" << 1;
        // The emoji takes two UTF-16 units in a QString but has one cell. Counting units would put
        // Z in cell 2.
        QTest::newRow("beyond the basic plane counts once")
            << QStringLiteral("😀Z") << int(kBinaryCompare) << "Z" << 1;
        QTest::newRow("euro outside the small table")
            << QStringLiteral("A€") << int(kTextCompare) << QStringLiteral("€") << 1;
    }

    void findsTheCellTheRendererDraws() {
        QFETCH(QString, charset);
        QFETCH(int, compareMode);
        QFETCH(QString, character);
        QFETCH(int, cell);
        const FontRecord font = fixture::FontWith(charset, Comparison(compareMode));
        GlyphLookup lookup(font);
        // The texts in the table have one code point each, and the callback keeps it. Taking the
        // first QChar instead would give half a character beyond the basic plane.
        char32_t c = 0;
        GlyphLookup::ForEachCodePoint(character, [&](char32_t point) { c = point; });
        QCOMPARE(lookup.Find(c), cell);
        // The same number is asked of the layout, so a change to the matching rule in one place
        // and not in the other fails here.
        QCOMPARE(RenderedCell(character, font), cell);
    }

    void sizeCountsCodePoints() {
        // The string has 4 UTF-16 units, two of them for the emoji, but 3 cells.
        QCOMPARE(GlyphLookup(QStringLiteral("A😀B"), false).Size(), 3);
        QCOMPARE(GlyphLookup(QString(), true).Size(), 0);
    }
};

GLYPHORIA_REGISTER_TEST(GlyphLookupTest);
#include "GlyphLookupTest.moc"
