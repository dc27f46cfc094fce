// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "TestRegistry.h"
#include "fonts/SharedState.h"
#include "fonts/SpacingText.h"
#include "fonts/StartValues.h"

using namespace glyphoria;

// The start values are written once, in the core; the window and the command
// line read them from there (their tests compare against
// SharedState::StartSettings). This is the one place that says what they are.
class StartValuesTest : public QObject {
    Q_OBJECT

private slots:
    void everyLoadStartsFromTheseValues_data() {
        QTest::addColumn<qint16>("glyphHeight");
        QTest::addColumn<qint16>("glyphWidth");
        QTest::addColumn<bool>("noIndents");
        QTest::newRow("5 x 7") << qint16(7) << qint16(5) << false;
        QTest::newRow("8 x 13, no indents kept") << qint16(13) << qint16(8) << true;
        QTest::newRow("a cell of nothing") << qint16(0) << qint16(0) << false;
    }
    void everyLoadStartsFromTheseValues() {
        QFETCH(qint16, glyphHeight);
        QFETCH(qint16, glyphWidth);
        QFETCH(bool, noIndents);
        FontRecord font;
        font.GlyphHeight = glyphHeight;
        font.GlyphWidth = glyphWidth;
        const RenderSettings start = SharedState::StartSettings(font, noIndents);
        QCOMPARE(start.NoIndents, noIndents);
        QCOMPARE(start.ForeColor, Colour(0xFFFFFF));
        QCOMPARE(start.BackColor, Colour(0));
        QCOMPARE(start.LineGap, glyphHeight);  // "h": the first font's height
        QCOMPARE(start.CharGap, qint16(1));
        QCOMPARE(start.LeftMargin, qint16(3));
        QCOMPARE(start.UpperMargin, qint16(3));
        QCOMPARE(start.Zoom, qint16(1));
    }

    // The spacing box's start text stands for the start gaps, whatever the font.
    void theStartSpacingTextGivesTheStartGaps() {
        FontRecord font;
        font.GlyphHeight = 11;
        font.GlyphWidth = 6;
        QCOMPARE(QString::fromUtf16(start::kSpacingText), QStringLiteral("h,1"));
        const auto gaps = ParseSpacing(start::kSpacingText, font);
        QVERIFY(gaps.Ok());
        const RenderSettings settings = SharedState::StartSettings(font, false);
        QCOMPARE(gaps.Value().first, settings.LineGap);
        QCOMPARE(gaps.Value().second, settings.CharGap);
    }

    void theWindowsPictureSize() {
        QCOMPARE(start::kPictureWidth, 453);
        QCOMPARE(start::kPictureHeight, 293);
    }
};

GLYPHORIA_REGISTER_TEST(StartValuesTest);
#include "StartValuesTest.moc"
