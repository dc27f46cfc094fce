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
    // Built without ink or kerning callbacks, from default settings. Only the first cell counts,
    // so this suits texts that draw at most one; a character that is missing, with no default set,
    // makes no cell and gives -1.
    const TextLayout layout = TextLayout::Build(character, font, RenderSettings{});
    return layout.Cells().empty() ? -1 : layout.Cells().front().Glyph;
}

}  // namespace

// Holds GlyphLookup and TextLayout to the same expected cells, so that a direct lookup and a drawn
// text cannot drift apart. Qt Test runs a function once for each row of its _data function, and
// each row brings the charset its fixture font is made from.
class GlyphLookupTest : public QObject {
    Q_OBJECT

private slots:
    // A cell is the zero-based place of the character in the charset, in code points; -1 means
    // absent.
    void findsTheCellTheRendererDraws_data() {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("compareMode");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("cell");
        const QString latin = QStringLiteral("ABCabc");
        QTest::newRow("exact, capital") << latin << int(kBinaryCompare) << "B" << 1;
        QTest::newRow("exact, small") << latin << int(kBinaryCompare) << "b" << 4;
        // Ignoring case, the B at 1 already matches, so the exact b at 4 is not reached: the
        // earliest match wins, not the closest.
        QTest::newRow("text, small finds the first") << latin << int(kTextCompare) << "b" << 1;
        QTest::newRow("exact, absent") << "ABC" << int(kBinaryCompare) << "a" << -1;
        QTest::newRow("text, Cyrillic small through capital")
            << QStringLiteral("АБЖ") << int(kTextCompare) << QStringLiteral("ж") << 2;
        QTest::newRow("exact, Cyrillic small absent")
            << QStringLiteral("АБЖ") << int(kBinaryCompare) << QStringLiteral("ж") << -1;
        // Ё lies outside the run А to Я, and its distance to ё differs from that of the other
        // letters, so one fixed offset for the alphabet would miss it.
        QTest::newRow("text, yo") << QStringLiteral("ЕЁ") << int(kTextCompare)
                                  << QStringLiteral("ё") << 1;
        QTest::newRow("twice: the first counts") << "XAYA" << int(kBinaryCompare) << "A" << 1;
        // The emoji takes two UTF-16 units, so Z has string index 2 but cell 1.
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
        char32_t c = 0;
        // The callback keeps the last code point; with one character per row that is the character
        // itself, surrogate pairs already joined.
        GlyphLookup::ForEachCodePoint(character, [&](char32_t point) { c = point; });
        QCOMPARE(lookup.Find(c), cell);
        QCOMPARE(RenderedCell(character, font), cell);
    }

    // What a text draws, cell by cell, through composition, aliases and the
    // default character, in the fixed cells of the start settings.
    void looksTextUpAsTheFontDrawsIt_data() {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QString>("missing");
        const QString withBreve = QStringLiteral("\u0418\u0306");  // И and the combining breve
        QTest::newRow("a letter and its mark draw the composed letter")
            << QStringLiteral("ИЙ") << withBreve << QList<int>{1} << QString();
        QTest::newRow("composed in small letters too, case ignored")
            << QStringLiteral("ИЙ") << QStringLiteral("\u0438\u0306") << QList<int>{1} << QString();
        // Й is not in this set, so both code points keep their own cells, 0 and 1.
        QTest::newRow("without the composed letter, letter and mark as typed")
            << QStringLiteral("И\u0306") << withBreve << QList<int>{0, 1} << QString();
        QTest::newRow("without either the mark is missing, as before")
            << QStringLiteral("И") << withBreve << QList<int>{0} << QStringLiteral("\u0306");
        // e with U+0323 gives ẹ, which the set lacks; only adding U+0302 reaches ệ. Stopping at
        // the first step would find nothing.
        QTest::newRow("two marks, one composing")
            << QStringLiteral("ệ") << QStringLiteral("e\u0323\u0302") << QList<int>{0} << QString();
        QTest::newRow("a precomposed letter stays itself")
            << QStringLiteral("Й") << QStringLiteral("Й") << QList<int>{0} << QString();
        QTest::newRow("Hangul letters compose into their syllable")
            << QStringLiteral("\uAC00") << QStringLiteral("\u1100\u1161") << QList<int>{0}
            << QString();
        // Unicode normalization turns U+212B into U+00C5, which this set lacks, so normalizing the
        // whole text would lose the glyph.
        QTest::newRow("a sign outside any composition stays itself")
            << QStringLiteral("\u212B") << QStringLiteral("\u212B") << QList<int>{0} << QString();
        QTest::newRow("an alias finds its glyph, case ignored")
            << QStringLiteral("AB") << QStringLiteral("\u03B1B") << QList<int>{0, 1} << QString();
        // The alias leads to A in cell 0, but U+0391 has a cell of its own, 1, and that wins.
        QTest::newRow("the cells of the set come before an alias")
            << QStringLiteral("A\u0391") << QStringLiteral("\u0391") << QList<int>{1} << QString();
        QTest::newRow("a missing character draws the default, listed all the same")
            << QStringLiteral("?A") << QStringLiteral("AqA") << QList<int>{1, 0, 1}
            << QStringLiteral("q");
    }
    void looksTextUpAsTheFontDrawsIt() {
        QFETCH(QString, charset);
        QFETCH(QString, text);
        QFETCH(QList<int>, cells);
        QFETCH(QString, missing);
        FontRecord font = fixture::FontWith(charset, kTextCompare);
        font.Shape.Aliases.insert(U'\u0391', U'A');
        // Only sets with a question mark get a default, so the other rows show a missing character
        // drawing no cell.
        if (charset.contains(u'?')) font.Shape.DefaultCharacter = U'?';
        const TextLayout layout = TextLayout::Build(text, font, RenderSettings{});
        QList<int> drawn;
        for (const TextLayout::Cell& cell : layout.Cells()) drawn.append(cell.Glyph);
        QCOMPARE(drawn, cells);
        QString missed;
        for (char32_t c : layout.Missing()) missed += QChar::fromUcs4(c);
        QCOMPARE(missed, missing);
    }

    void sizeCountsCodePoints() {
        // Four UTF-16 units, but three code points.
        QCOMPARE(GlyphLookup(QStringLiteral("A😀B"), false).Size(), 3);
        QCOMPARE(GlyphLookup(QString(), true).Size(), 0);
    }
};

GLYPHORIA_REGISTER_TEST(GlyphLookupTest);
#include "GlyphLookupTest.moc"
