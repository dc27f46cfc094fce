// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "CodePoints.h"
#include "FixtureFont.h"
#include "TestRegistry.h"
#include "fonts/CharsetCodes.h"
#include "render/MissingGlyphs.h"
#include "render/TextLayout.h"

using namespace glyphoria;

namespace {}  // namespace

// Checks which characters of a text a font cannot draw, and how lists of such characters are
// spelled. The missing ones are asked of a TextLayout built with default settings, while the list
// tests hand code points straight to MissingGlyphs and need no font. A method ending in _data
// fills the table for the method it is named after, which runs once for each row and fetches the
// columns by name.
class MissingGlyphsTest : public QObject {
    Q_OBJECT

private slots:
    void listsWhatTheFontCannotDraw_data() {
        QTest::addColumn<QString>("charset");
        // The enum travels as an int, because QFETCH must name the very type the column was added
        // with; the test casts it back.
        QTest::addColumn<int>("compareMode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("missing");
        const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // H is in the set; of the two l's only the first is listed, which leaves "elo".
        QTest::newRow("Latin, exact: small letters missing, each once")
            << capitals << int(kBinaryCompare) << "Hello"
            << "elo";
        QTest::newRow("Latin, text: small letters found")
            << capitals << int(kTextCompare) << "Hello"
            << "";
        QTest::newRow("Cyrillic, text: ж found through Ж")
            << QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ") << int(kTextCompare)
            << QStringLiteral("жук") << "";
        QTest::newRow("Cyrillic, exact: small letters missing")
            << QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ") << int(kBinaryCompare)
            << QStringLiteral("Жук") << QStringLiteral("ук");
        // The euro sign (U+20AC) is expected before ы (U+044B), so a list sorted by code would
        // fail this row.
        QTest::newRow("outside the set, in order of first occurrence")
            << capitals << int(kTextCompare) << QStringLiteral("A€ыB€") << QStringLiteral("€ы");
        QTest::newRow("CR, LF, space and tab never count")
            << "AB" << int(kBinaryCompare) << "A B\r\nB\n\r\tB"
            << "";
        QTest::newRow("a vertical tab counts") << "AB" << int(kBinaryCompare) << "A\vB"
                                               << "\v";
        // The emoji is two UTF-16 units in the QString but must be listed as one code point.
        QTest::newRow("beyond the basic plane")
            << "AB" << int(kBinaryCompare) << QStringLiteral("A😀") << QStringLiteral("😀");
        QTest::newRow("empty text") << "AB" << int(kBinaryCompare) << ""
                                    << "";
    }

    void listsWhatTheFontCannotDraw() {
        QFETCH(QString, charset);
        QFETCH(int, compareMode);
        QFETCH(QString, text);
        QFETCH(QString, missing);
        QCOMPARE(TextLayout::Build(text, fixture::FontWith(charset, Comparison(compareMode)),
                                   RenderSettings{})
                     .Missing(),
                 Points(missing));
    }

    void aShippedCodeSetCoversItsLetters() {
        // "A": Cyrillic capitals and small letters, compared exactly.
        QString cyrillic;
        QVERIFY(ExpandCharsetCodes(QStringLiteral("A"), cyrillic));
        const FontRecord font = fixture::FontWith(cyrillic, kBinaryCompare);
        // The letter ё (U+0451) lies outside the run from а to я (U+0430 to U+044F), so a set
        // holding just that run would fail here.
        QVERIFY(TextLayout::Build(QStringLiteral("Съешь же ещё"), font, RenderSettings{})
                    .Missing()
                    .isEmpty());
    }

    void shortListNamesTheFirstFew_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("list");
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("one") << QStringLiteral("ы") << QStringLiteral("ы");
        QTest::newRow("two") << QStringLiteral("ы€") << QStringLiteral("ы, €");
        QTest::newRow("a tab by its code") << "\t" << QStringLiteral("U+0009");
        // Ten characters against the limit of 8 that the test passes: eight names, then the
        // ellipsis set off like one more entry.
        QTest::newRow("more than shown")
            << "abcdefghij" << QStringLiteral("a, b, c, d, e, f, g, h, …");
    }

    void shortListNamesTheFirstFew() {
        QFETCH(QString, missing);
        QFETCH(QString, list);
        QCOMPARE(MissingGlyphs::ShortList(Points(missing), 8), list);
    }

    void listsNameCharactersTheCallersWay() {
        const auto spelled = [](char32_t c) { return QStringLiteral("<%1>").arg(uint(c)); };
        QCOMPARE(MissingGlyphs::ShortList(Points("abc"), 2, spelled),
                 QStringLiteral("<97>, <98>, …"));
        // For the full list the number is the names on a line, not a limit: the third name moves
        // to a new line instead of being dropped.
        QCOMPARE(MissingGlyphs::FullList(Points("abc"), 2, spelled),
                 QStringLiteral("<97>, <98>,\n<99>"));
    }

    void fullListNamesThemAll() {
        QCOMPARE(MissingGlyphs::FullList(Points("abcdefghij")),
                 QStringLiteral("a, b, c, d, e, f, g, h, i, j"));
        // Seven names at three a line make lines of 3, 3 and 1. The line feed takes the place of
        // the space after the comma, and nothing follows the last name.
        QCOMPARE(MissingGlyphs::FullList(Points("abcdefg"), 3),
                 QStringLiteral("a, b, c,\nd, e, f,\ng"));
    }
};

GLYPHORIA_REGISTER_TEST(MissingGlyphsTest);
#include "MissingGlyphsTest.moc"
