// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "TestRegistry.h"
#include "fonts/CharsetCodes.h"

using namespace glyphoria;

namespace {

// Ё is typed in its alphabetical place. Its code point lies outside the run from А to Я, so a loop
// over that run would give 32 letters and not 33.
const QString kCyrCaps = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const QString kCyrSmall = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
const QString kLatCaps = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kLatSmall = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kDigits = QStringLiteral("0123456789");

// The punctuation set, written out by code point so that the order is checked
// independently of how the program spells it.
QString Punctuation() {
    // These 32 are all the printable ASCII characters that are neither letters, digits nor the
    // space. Their order is part of what is tested.
    const char16_t codes[] = {0x60, 0x2D, 0x3D, 0x7E, 0x21, 0x40, 0x23, 0x24, 0x25, 0x5E, 0x26,
                              0x2A, 0x28, 0x29, 0x5F, 0x2B, 0x5B, 0x5D, 0x5C, 0x7B, 0x7D, 0x7C,
                              0x3B, 0x27, 0x3A, 0x22, 0x2C, 0x2E, 0x2F, 0x3C, 0x3E, 0x3F};
    QString text;
    for (char16_t c : codes) text += QChar(c);
    return text;
}

}  // namespace

// Checks how a code of up to four letters turns into a string of characters. One test compares
// whole expansions, order included; the other checks the size of each set and the place of Ё, so a
// slip in the alphabets typed above would not go unnoticed.
class CharsetCodesTest : public QObject {
    Q_OBJECT

private slots:
    void expands_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("expansion");
        // A is B followed by C, and D is E followed by F: capitals first, then small letters.
        QTest::newRow("A") << "A" << true << kCyrCaps + kCyrSmall;
        QTest::newRow("B") << "B" << true << kCyrCaps;
        QTest::newRow("C") << "C" << true << kCyrSmall;
        QTest::newRow("D") << "D" << true << kLatCaps + kLatSmall;
        QTest::newRow("E") << "E" << true << kLatCaps;
        QTest::newRow("F") << "F" << true << kLatSmall;
        QTest::newRow("G") << "G" << true << Punctuation();
        QTest::newRow("H") << "H" << true << kDigits;
        QTest::newRow("small h") << "h" << true << kDigits;
        QTest::newRow("H then G") << "HG" << true << kDigits + Punctuation();
        // The B after the blank is not reached. What was gathered before the blank stands, so the
        // code is accepted.
        QTest::newRow("blank stops the scan") << "A B" << true << kCyrCaps + kCyrSmall;
        QTest::newRow("leading blank stops at once") << " A" << false << QString();
        // The case of a code letter does not matter: a small b still gives capitals. Repeats are
        // not merged.
        QTest::newRow("repeat appends again") << "bb" << true << kCyrCaps + kCyrCaps;
        // The s is skipped without ending the scan, so a and c both count.
        QTest::newRow("other letters ignored") << "asc" << true << kCyrCaps + kCyrSmall + kCyrSmall;
        QTest::newRow("four letters")
            << "dhgh" << true << kLatCaps + kLatSmall + kDigits + Punctuation() + kDigits;
        // A code is accepted only if at least one set letter was found.
        QTest::newRow("no set letter") << "xyz1" << false << QString();
        QTest::newRow("empty") << "" << false << QString();
        // More than four characters are refused outright, although each of these would be valid
        // alone.
        QTest::newRow("five characters") << "ABCDE" << false << QString();
        QTest::newRow("five blanks-led") << "    A" << false << QString();
        QTest::newRow("digits") << "123" << false << QString();
        // Read letter by letter like "asc" above: A, a skipped s, C, and the blank that ends the
        // scan.
        QTest::newRow("code-page form never matches")
            << "Asc " << true << kCyrCaps + kCyrSmall + kCyrSmall;
        // The first letter looks like the Latin a but is U+0430, and letters are matched by code
        // point.
        QTest::newRow("Cyrillic letters are no codes")
            << QStringLiteral("абв") << false << QString();
    }
    void expands() {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        QFETCH(QString, expansion);
        // Starts with text in the result to show that it is replaced and not added to. Rows that
        // are refused expect it to be emptied as well.
        QString result = QStringLiteral("left over");
        QCOMPARE(ExpandCharsetCodes(code, result), accepted);
        QCOMPARE(result, expansion);
    }

    void setsHaveTheirSizes() {
        QString result;
        // These are plain numbers rather than lengths of the constants above, so they check those
        // constants too: 66 is 33 + 33 and 52 is 26 + 26.
        const std::pair<const char*, int> sizes[] = {{"A", 66}, {"B", 33}, {"C", 33}, {"D", 52},
                                                     {"E", 26}, {"F", 26}, {"G", 32}, {"H", 10}};
        for (const auto& [code, size] : sizes) {
            // The same string is used for each code in turn, so the sizes fit only if every call
            // starts afresh.
            QVERIFY(ExpandCharsetCodes(QString::fromLatin1(code), result));
            QCOMPARE(result.size(), size);
        }
        // Ё and ё stand right after Е and е.
        ExpandCharsetCodes(QStringLiteral("A"), result);
        // U+0401 is Ё and U+0415 is Е. Sorting by code point would put Ё in front of А instead.
        QCOMPARE(result.indexOf(QChar(0x401)), result.indexOf(QChar(0x415)) + 1);
        QCOMPARE(result.indexOf(QChar(0x451)), result.indexOf(QChar(0x435)) + 1);
    }
};

GLYPHORIA_REGISTER_TEST(CharsetCodesTest);
#include "CharsetCodesTest.moc"
