// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QImage>
#include <QTest>

#include "TestRegistry.h"
#include "fonts/FontLoader.h"

using namespace glyphoria;

// The fonts the program ships, as the build lays them out beside it.
class ShippedFontsTest : public QObject {
    Q_OBJECT

private slots:
    void allLoad() {
        SharedState state;
        const auto failure = LoadFonts(QStringLiteral(GLYPHORIA_SHIPPED_FONTS), state);
        // The conditional keeps the message from reading a failure that is not there when the load
        // succeeds.
        QVERIFY2(!failure, qPrintable(failure ? failure->WithPath() : QString()));
        // This also guards the access to Fonts[0] below, because a failed QVERIFY leaves the
        // function.
        QVERIFY(state.FontCount() >= 4);

        // The first font is the one every run starts with: the classic 5x7 set.
        const FontRecord& first = state.Fonts[0];
        QCOMPARE(first.GlyphWidth, qint16(5));
        QCOMPARE(first.GlyphHeight, qint16(7));
        QVERIFY(first.Kind == kFntFont);
        QVERIFY(first.CompareMode == kTextCompare);
        QCOMPARE(first.Charset,
                 QStringLiteral("0123456789+-!?:_'\".^\\/=$#()[]<>*%|;ABCDEFGHIJKLMNOPQRSTUVWXYZ"));

        // The flags gather over the whole catalogue, so different fonts may supply the three
        // features.
        bool hasCyrillic = false, hasBinary = false, hasPic = false;
        for (const FontRecord& font : state.Fonts) {
            // These are the capital and the small form of one Cyrillic letter, and a single font
            // must hold both.
            hasCyrillic |=
                font.Charset.contains(QChar(0x416)) && font.Charset.contains(QChar(0x436));
            hasBinary |= font.CompareMode == kBinaryCompare;
            hasPic |= font.Kind == kPicFont;
        }
        QVERIFY(hasCyrillic);
        QVERIFY(hasBinary);
        QVERIFY(hasPic);
    }

    void stripsAreLargeEnough() {
        SharedState state;
        QVERIFY(!LoadFonts(QStringLiteral(GLYPHORIA_SHIPPED_FONTS), state));
        for (const FontRecord& font : state.Fonts) {
            const QImage strip(font.BitmapPath);
            QVERIFY2(!strip.isNull(), qPrintable(font.BitmapPath));
            // Each glyph takes its width plus one column of gap, and the last needs no gap: three
            // glyphs 5 wide need 6 * 3 - 1 = 17 columns.
            const int needed = (font.GlyphWidth + 1) * int(font.Charset.size()) - 1;
            QVERIFY2(strip.width() >= needed, qPrintable(font.Name));
            // One row more than the glyph is required, so 8 for a height of 7.
            QVERIFY2(strip.height() >= font.GlyphHeight + 1, qPrintable(font.Name));
            // At 24 bits or more a strip cannot be a palette image.
            QVERIFY2(strip.depth() >= 24, qPrintable(font.Name));
        }
    }
};

GLYPHORIA_REGISTER_TEST(ShippedFontsTest);
#include "ShippedFontsTest.moc"
