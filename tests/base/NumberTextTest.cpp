// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "TestRegistry.h"
#include "base/NumberText.h"

using namespace glyphoria;

// Fixes which texts NumberText::ToInt16 reads as 16-bit numbers, how it rounds fractions, and
// which of two errors it gives for the rest. Text that does not have the form of a number is a
// type mismatch; a number whose rounded value does not fit is an overflow.
class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void convertsNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "5" << 5;
        QTest::newRow("blanks around") << "  12 " << 12;
        QTest::newRow("tab around") << "\t7\t" << 7;
        QTest::newRow("leading zeros") << "00012" << 12;
        QTest::newRow("minus") << "-7" << -7;
        QTest::newRow("plus") << "+3" << 3;
        QTest::newRow("blank after sign is not allowed, blank before is") << " -4" << -4;
        // A tie goes to the even neighbour. It takes both 2.5 to 2 and 3.5 to 4 to tell this from
        // rounding ties always down or always up.
        QTest::newRow("half down to even") << "2.5" << 2;
        QTest::newRow("half up to even") << "3.5" << 4;
        QTest::newRow("8.5 to 8") << "8.5" << 8;
        QTest::newRow("9.5 to 10") << "9.5" << 10;
        QTest::newRow("negative half to even") << "-2.5" << -2;
        QTest::newRow("negative half up") << "-3.5" << -4;
        // Any digit other than zero behind the 5 breaks the tie, however far back it stands; zeros
        // alone, as in the next row, leave it a tie.
        QTest::newRow("just above half") << "2.5000001" << 3;
        QTest::newRow("half with zeros") << "2.50000" << 2;
        QTest::newRow("below half") << "2.4999" << 2;
        // Digits may be missing on one side of the point. This is 0.5, a tie between 0 and 1, and
        // 0 is even.
        QTest::newRow("fraction only") << ".5" << 0;
        QTest::newRow("fraction only up") << ".6" << 1;
        QTest::newRow("point at end") << "5." << 5;
        QTest::newRow("top of range") << "32767" << 32767;
        QTest::newRow("bottom of range") << "-32768" << -32768;
        // The range applies to the rounded value, not to the text: 32767.4 becomes 32767 and fits.
        QTest::newRow("rounds down into range") << "32767.4" << 32767;
        // Halfway between -32768 and -32769; the even one is -32768, the lowest value that fits.
        QTest::newRow("half to even stays in range") << "-32768.5" << -32768;
        QTest::newRow("minus zero") << "-0" << 0;
    }
    void convertsNumbers() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const Result<qint16> result = NumberText::ToInt16(text);
        // The error is asked for only when there is one, as the message may be built on success
        // too.
        QVERIFY2(result.Ok(), qPrintable(result.Ok() ? QString() : result.Error().Description));
        // Widened to int because QCOMPARE wants both sides of the same type.
        QCOMPARE(int(result.Value()), expected);
    }

    void refusesOtherText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("empty") << "" << int(kTypeMismatch);
        QTest::newRow("blanks only") << "   " << int(kTypeMismatch);
        QTest::newRow("letters") << "abc" << int(kTypeMismatch);
        QTest::newRow("letter h") << "h" << int(kTypeMismatch);
        QTest::newRow("comma as decimal separator") << "1,5" << int(kTypeMismatch);
        QTest::newRow("exponent") << "1e3" << int(kTypeMismatch);
        QTest::newRow("hexadecimal") << "0x10" << int(kTypeMismatch);
        QTest::newRow("two signs") << "--1" << int(kTypeMismatch);
        QTest::newRow("sign alone") << "-" << int(kTypeMismatch);
        QTest::newRow("point alone") << "." << int(kTypeMismatch);
        QTest::newRow("two points") << "1.2.3" << int(kTypeMismatch);
        QTest::newRow("blank inside") << "1 2" << int(kTypeMismatch);
        // The form is judged before the size: the digits alone would overflow, but the letter
        // makes this no number at all.
        QTest::newRow("trailing letter on a huge number") << "99999999999x" << int(kTypeMismatch);
        // Unicode counts U+0663 as a decimal digit, so a check by QChar::isDigit would let it
        // through.
        QTest::newRow("other script's digit") << QString::fromUtf8("\u0663") << int(kTypeMismatch);
        QTest::newRow("just above range") << "32768" << int(kOverflow);
        QTest::newRow("just below range") << "-32769" << int(kOverflow);
        // The counterpart of -32768.5: the even neighbour of this tie is 32768, one beyond the
        // range.
        QTest::newRow("rounds up out of range") << "32767.5" << int(kOverflow);
        QTest::newRow("far out") << "40000" << int(kOverflow);
        // Thirty digits are more than a 64-bit integer holds, so the conversion must notice the
        // overflow and not wrap around.
        QTest::newRow("many digits") << "123456789012345678901234567890" << int(kOverflow);
    }
    void refusesOtherText() {
        QFETCH(QString, text);
        QFETCH(int, code);
        const Result<qint16> result = NumberText::ToInt16(text);
        QVERIFY(!result.Ok());
        QCOMPARE(result.Error().Code, code);
        // The description tells which of the two it was.
        const QString expectedWord =
            code == kOverflow ? QStringLiteral("range") : QStringLiteral("not a number");
        QVERIFY2(result.Error().Description.contains(expectedWord),
                 qPrintable(result.Error().Description));
    }
};

GLYPHORIA_REGISTER_TEST(NumberTextTest);
#include "NumberTextTest.moc"
