// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QColor>
#include <QTest>

#include "TestRegistry.h"
#include "base/ColourNames.h"

using namespace glyphoria;

// The keywords are those Qt's colours know, with the same values: settings
// written for the window before the core left Qt Gui read the same.
class ColourNamesTest : public QObject {
    Q_OBJECT

private slots:
    void everyKeywordOfQtWithItsValue() {
        const QStringList names = QColor::colorNames();
        QVERIFY(names.size() > 100);
        qsizetype opaque = 0;
        for (const QString& name : names) {
            const QColor qt = QColor::fromString(name);
            const std::optional<Colour> ours = ColourNames::Find(name);
            if (qt.alpha() != 255) {  // "transparent": no colour to paint with
                QVERIFY2(!ours, qPrintable(name));
                continue;
            }
            ++opaque;
            QVERIFY2(ours, qPrintable(name));
            QCOMPARE(*ours, RgbColour(qt.red(), qt.green(), qt.blue()));
            QCOMPARE(ColourNames::Find(name.toUpper()), ours);
        }
        QCOMPARE(ColourNames::Count(), opaque);  // and none of our own
    }

    void otherWordsAreNoColour_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown") << QStringLiteral("bluish");
        QTest::newRow("with a digit") << QStringLiteral("red1");
        QTest::newRow("with a space") << QStringLiteral("dark blue");
        QTest::newRow("accented") << QStringLiteral("rosé");
        QTest::newRow("beyond the longest") << QStringLiteral("lightgoldenrodyellowx");
        QTest::newRow("a prefix") << QStringLiteral("lightgoldenrod");
    }
    void otherWordsAreNoColour() {
        QFETCH(QString, text);
        QVERIFY(!ColourNames::Find(text));
    }

    void mixedCase() {
        QCOMPARE(ColourNames::Find(u"DarkOrange"), RgbColour(255, 140, 0));
        QCOMPARE(ColourNames::Find(u"NAVY"), RgbColour(0, 0, 128));
    }
};

GLYPHORIA_REGISTER_TEST(ColourNamesTest);
#include "ColourNamesTest.moc"
