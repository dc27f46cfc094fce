// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Colours as users type them (--fore, --back, the outline and the shadow),
// read by hand, against the regular expression that says what they are.

#include <QRegularExpression>
#include <QTest>

#include "TestRegistry.h"
#include "base/ColourNames.h"
#include "fonts/LetteringText.h"

using namespace glyphoria;

namespace {

// What a colour's text is: RRGGBB, #RRGGBB or #RGB, a line feed allowed at
// the end as a regular expression's $ allows it; else the colour's name.
std::optional<Colour> ByPattern(const QString& text) {
    // Group 1 holds the six digits, groups 2 to 4 the three single ones. The # is optional before
    // six digits but required before three. The digit ranges are spelled out, so digits and
    // letters beyond ASCII do not match.
    static const QRegularExpression hex(
        QStringLiteral("^(?:#?([0-9A-Fa-f]{6})|#([0-9A-Fa-f])([0-9A-Fa-f])([0-9A-Fa-f]))$"));
    const QRegularExpressionMatch match = hex.match(text);
    // Group 1 is empty when the short form matched, which is how the two are told apart.
    if (match.hasMatch() && !match.captured(1).isEmpty()) {
        // For FFCC00 the shifts give 255, 204 and 0.
        const uint rgb = match.captured(1).toUInt(nullptr, 16);
        return RgbColour(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    }
    if (match.hasMatch()) {
        // Times 17 doubles a hexadecimal digit: F gives 255 and 8 gives 136, so #F80 is 255,136,0.
        const auto digit = [&](int k) { return int(match.captured(k).toUInt(nullptr, 16)) * 17; };
        return RgbColour(digit(2), digit(3), digit(4));
    }
    return ColourNames::Find(text);
}

}  // namespace

// Checks ParseColour against ByPattern, a second and slower reading of the same rules. No expected
// colours are listed: both get the same text and must agree, also on what is no colour.
class LetteringColourTest : public QObject {
    Q_OBJECT

private slots:
    void readAsThePatternSays_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("RRGGBB") << "FFCC00";
        QTest::newRow("#rrggbb") << "#ffcc01";
        QTest::newRow("mixed case") << "#aBcDeF";
        QTest::newRow("digits 0 to 5") << "#012345";
        QTest::newRow("digits 6 to b") << "6789ab";
        QTest::newRow("#RGB") << "#F80";
        QTest::newRow("#rgb") << "#0a9";
        // Without its # the short form is no hexadecimal colour, and the text is looked up as a
        // name.
        QTest::newRow("RGB without #") << "FFF";
        QTest::newRow("#RGBA") << "#FFFF";
        QTest::newRow("#AARRGGBB") << "#80FF0000";
        QTest::newRow("seven digits") << "1234567";
        QTest::newRow("five digits") << "#12345";
        QTest::newRow("two hashes") << "##F80";
        QTest::newRow("hash alone") << "#";
        QTest::newRow("hash at the end") << "F80000#";
        QTest::newRow("letter past F") << "12345G";
        QTest::newRow("letter past f in #RGB") << "#0g0";
        // Three Arabic-Indic digits. Unicode counts them as decimal digits, so a test such as
        // QChar::isDigit would let them through.
        QTest::newRow("digits beyond ASCII") << QString::fromUtf8("#\xd9\xa1\xd9\xa2\xd9\xa3");
        QTest::newRow("fullwidth letters")
            << QString::fromUtf8("#\xef\xbc\xa1\xef\xbc\xa1\xef\xbc\xa1");
        // Six characters, but a sign is no digit, even though number conversions such as toUInt
        // accept a leading plus.
        QTest::newRow("plus") << "+12345";
        QTest::newRow("minus") << "-12345";
        QTest::newRow("blank before") << " FFCC00";
        QTest::newRow("blank after") << "FFCC00 ";
        // $ also matches just before one final line feed, so this is still a colour. Two line
        // feeds or a carriage return are not covered by that.
        QTest::newRow("line feed after") << "FFCC00\n";
        QTest::newRow("line feed after #RGB") << "#F80\n";
        QTest::newRow("two line feeds after") << "FFCC00\n\n";
        QTest::newRow("line feed before") << "\nFFCC00";
        QTest::newRow("carriage return after") << "FFCC00\r";
        QTest::newRow("line feed alone") << "\n";
        QTest::newRow("name") << "orange";
        QTest::newRow("name in capitals") << "Navy";
        QTest::newRow("name with a line feed") << "navy\n";
        QTest::newRow("a name that starts like hexadecimal") << "beige";
        QTest::newRow("transparent") << "transparent";
        QTest::newRow("unknown name") << "reddish";
        QTest::newRow("empty") << "";
    }
    void readAsThePatternSays() {
        QFETCH(QString, text);
        QCOMPARE(LetteringText::ParseColour(text), ByPattern(text));
    }

    // Every six- and three-digit form of a few values, each way of writing it.
    void everyFormOfAValue() {
        // QString::number drops leading zeros, so 0x0F0F0F comes out as f0f0f and has to be padded
        // to six digits.
        for (const uint rgb : {0x000000u, 0xFFFFFFu, 0x123456u, 0xABCDEFu, 0x0F0F0Fu}) {
            for (const QString& digits :
                 {QString::number(rgb, 16).rightJustified(6, u'0'),
                  QString::number(rgb, 16).rightJustified(6, u'0').toUpper()}) {
                // The short form takes the first three digits and is usually another colour:
                // 123456 gives #123, which is 0x112233. It is therefore compared with the pattern,
                // not with rgb.
                for (const QString& text : {digits, "#" + digits, "#" + digits.left(3)}) {
                    QCOMPARE(LetteringText::ParseColour(text), ByPattern(text));
                    // Two empty results would also be equal, so this makes sure that a colour was
                    // read at all.
                    QVERIFY2(LetteringText::ParseColour(text).has_value(), qPrintable(text));
                }
            }
        }
    }
};

GLYPHORIA_REGISTER_TEST(LetteringColourTest);
#include "LetteringColourTest.moc"
