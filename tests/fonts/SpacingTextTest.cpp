// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "TestRegistry.h"
#include "fonts/SpacingText.h"

using namespace glyphoria;

namespace {

// Checks how ParseSpacing turns a text such as "h,1" into a line gap and a character gap, and how
// SpacingUsesFontSize tells whether such a text depends on the font. The letter h stands for the
// glyph height and w for the glyph width, each in its own place only. This font serves the parsing
// tables; its two sizes differ, so a mix-up of height and width would show as 5 in place of 7. The
// last test uses another font to show that the letters follow whatever record is passed in.
FontRecord FiveBySeven() {
    FontRecord font;
    font.GlyphWidth = 5;
    font.GlyphHeight = 7;
    return font;
}

}  // namespace

class SpacingTextTest : public QObject {
    Q_OBJECT

private slots:
    void parsesSpacing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lineGap");
        QTest::addColumn<int>("charGap");
        QTest::newRow("start text") << "h,1" << 7 << 1;
        QTest::newRow("both letters") << "h,w" << 7 << 5;
        QTest::newRow("numbers") << "2,3" << 2 << 3;
        QTest::newRow("blanks around the numbers") << " 2 , 3 " << 2 << 3;
        QTest::newRow("blanks around the letters") << " h , w " << 7 << 5;
        QTest::newRow("a tab before the letter") << "\th,1" << 7 << 1;
        QTest::newRow("zeros") << "0,0" << 0 << 0;
        QTest::newRow("negative") << "-1,0" << -1 << 0;
        // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up
        // would give 3 and 4.
        QTest::newRow("fractions round half to even") << "2.5,3.5" << 2 << 4;
        // Both ends of the 16-bit signed range are still accepted; 40000 in the refusal table lies
        // beyond it.
        QTest::newRow("range ends") << "-32768,32767" << -32768 << 32767;
    }
    void parsesSpacing() {
        QFETCH(QString, text);
        const auto spacing = ParseSpacing(text, FiveBySeven());
        QVERIFY2(spacing.Ok(), qPrintable(spacing.Ok() ? QString() : spacing.Error().Description));
        // QTEST looks the column up by the type of its first argument, so the gap is cast to match
        // the int column.
        QTEST(int(spacing.Value().first), "lineGap");
        QTEST(int(spacing.Value().second), "charGap");
    }

    void refusesOtherText_data() {
        QTest::addColumn<QString>("text");
        // The part of the text that the error description has to mention.
        QTest::addColumn<QString>("named");
        QTest::newRow("no comma") << "7"
                                  << "comma";
        QTest::newRow("empty") << ""
                               << "comma";
        QTest::newRow("empty line gap") << ",1"
                                        << "line gap";
        QTest::newRow("empty character gap") << "7,"
                                             << "character gap";
        QTest::newRow("capital H") << "H,1"
                                   << "line gap";
        QTest::newRow("w as the line gap") << "w,1"
                                           << "line gap";
        QTest::newRow("h as the character gap") << "h,h"
                                                << "character gap";
        // The text splits at the first comma, into "1" and "2,3", and the second part is no
        // number.
        QTest::newRow("a second comma belongs to the character gap") << "1,2,3"
                                                                     << "character gap";
        QTest::newRow("overflow") << "40000,1"
                                  << "line gap";
    }
    void refusesOtherText() {
        QFETCH(QString, text);
        QFETCH(QString, named);
        const auto spacing = ParseSpacing(text, FiveBySeven());
        QVERIFY(!spacing.Ok());
        QVERIFY2(spacing.Error().Description.contains(named),
                 qPrintable(spacing.Error().Description));
    }

    void tellsWhetherTheFontSizeIsUsed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("uses");
        QTest::newRow("start text") << "h,1" << true;
        QTest::newRow("character gap from the width") << "2,w" << true;
        QTest::newRow("both, with blanks") << " h , w " << true;
        QTest::newRow("numbers only") << "7,1" << false;
        // Each letter counts only in its own place, so "w,h" is not taken as using the size, just
        // as the parser refuses both letters there.
        QTest::newRow("letters in the wrong places") << "w,h" << false;
        QTest::newRow("capital H") << "H,1" << false;
        QTest::newRow("no comma") << "h" << false;
        // The character gap here is the whole of "2,w", which is not the letter w alone.
        QTest::newRow("w after a second comma") << "1,2,w" << false;
    }
    void tellsWhetherTheFontSizeIsUsed() {
        QFETCH(QString, text);
        QTEST(SpacingUsesFontSize(text), "uses");
    }

    void lettersFollowTheFont() {
        FontRecord font;
        font.GlyphWidth = 9;
        // A negative height is passed through as it stands, neither refused nor raised to zero.
        font.GlyphHeight = -2;
        const auto spacing = ParseSpacing(u"h,w", font);
        QVERIFY(spacing.Ok());
        QCOMPARE(int(spacing.Value().first), -2);
        QCOMPARE(int(spacing.Value().second), 9);
    }
};

GLYPHORIA_REGISTER_TEST(SpacingTextTest);
#include "SpacingTextTest.moc"
