// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "TestRegistry.h"
#include "base/Failure.h"
#include "base/Reason.h"

using namespace glyphoria;

// Checks how Reason fills numbered placeholders and how reasons nest into one English sentence. It
// also checks that a Failure takes its description from the reason, or from plain text where there
// is no form to fill.
class ReasonTest : public QObject {
    Q_OBJECT

private slots:
    void fill_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("filled");
        QTest::newRow("in order") << "%1 x %2 pixels" << QStringList{"3", "4"} << "3 x 4 pixels";
        // The number picks the argument by position, counted from 1, so %3 gives 256 although it
        // stands before %2.
        QTest::newRow("out of order")
            << "%1 colours, more than the %3 of a %2-bit palette" << QStringList{"300", "8", "256"}
            << "300 colours, more than the 256 of a 8-bit palette";
        QTest::newRow("one argument twice")
            << "from -%1 to %1" << QStringList{"9"} << "from -9 to 9";
        // An argument is put in as it is: a name holding "%2" is not filled again.
        QTest::newRow("argument holding a placeholder")
            << "%1: %2" << QStringList{"100%2", "x"} << "100%2: x";
        // A placeholder without an argument stays in the text as it is.
        QTest::newRow("no argument for it") << "%1 and %2" << QStringList{"a"} << "a and %2";
        // A percent sign with no number behind it is ordinary text and uses up no argument.
        QTest::newRow("a percent sign alone") << "100% of %1" << QStringList{"it"} << "100% of it";
        QTest::newRow("percent at the end") << "%1%" << QStringList{"5"} << "5%";
    }
    void fill() {
        QFETCH(QString, form);
        QFETCH(QStringList, arguments);
        QFETCH(QString, filled);
        QCOMPARE(Reason::Fill(form, arguments), filled);
    }

    // A reason within a reason, numbers and plain texts, in the English the
    // command line prints, which is also the failure's description.
    void nestedReasonsReadAsOneSentence() {
        const Reason inner("\"%1\" is not a number", {QStringLiteral("x")});
        // The nested reasons are filled on their own: the innermost gives width: "x" is not a
        // number, which then takes the place of %3. The line number is passed as an integer.
        const Reason outer("%1, line %2: %3", {QStringLiteral("font.dat"), 7,
                                               Reason("%1: %2", {Reason("width", {}), inner})});
        QCOMPARE(outer.English(), QStringLiteral("font.dat, line 7: width: \"x\" is not a number"));
        // The path is kept out of the description, which must equal the reason's English alone.
        const Failure failure{kTypeMismatch, outer, QStringLiteral("/fonts/a")};
        QCOMPARE(failure.Description, outer.English());
        QCOMPARE(failure.Why.English(), failure.Description);
        const Failure plain{kDeviceIO, QStringLiteral("Permission denied")};
        // Plain text, such as a message from the system, has no form; English() then returns it
        // unchanged.
        QVERIFY(!plain.Why.Form);
        QCOMPARE(plain.Why.English(), QStringLiteral("Permission denied"));
    }
};

GLYPHORIA_REGISTER_TEST(ReasonTest);
#include "ReasonTest.moc"
