// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The picture size as the canvas box and --size take it.

#include <QTest>

#include "TestRegistry.h"
#include "fonts/PictureSize.h"

using namespace glyphoria;

// Feeds PictureSize::Parse a table of texts and compares each outcome with the width and height
// the row expects. A row with width 0 stands for a refusal, so that one column decides both
// whether a size must come back and which width it holds. An accepted size is also written out
// through Text() and parsed again, which must give an equal size.
class PictureSizeTest : public QObject {
    Q_OBJECT

private slots:
    void sizesAreWidthByHeight_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("width");  // 0: refused
        QTest::addColumn<qint64>("height");
        QTest::newRow("start") << "453x293" << qint64(453) << qint64(293);
        QTest::newRow("capital X") << "1X2" << qint64(1) << qint64(2);
        // Nine digits pass, while the ten of 1000000000 below are refused although a qint64 could
        // hold them.
        QTest::newRow("nine digits") << "999999999x1" << qint64(999999999) << qint64(1);
        // Zeros in front do not switch to octal: 010 is ten, not eight.
        QTest::newRow("leading zeros") << "007x010" << qint64(7) << qint64(10);
        QTest::newRow("ten digits") << "1000000000x1" << qint64(0) << qint64(0);
        QTest::newRow("zero width") << "0x5" << qint64(0) << qint64(0);
        QTest::newRow("zero height") << "5x0" << qint64(0) << qint64(0);
        QTest::newRow("sign") << "+5x5" << qint64(0) << qint64(0);
        QTest::newRow("blank inside") << "5 x5" << qint64(0) << qint64(0);
        QTest::newRow("blank around") << " 5x5" << qint64(0) << qint64(0);
        QTest::newRow("one number") << "5" << qint64(0) << qint64(0);
        QTest::newRow("three numbers") << "5x5x5" << qint64(0) << qint64(0);
        QTest::newRow("a star") << "5*5" << qint64(0) << qint64(0);
        QTest::newRow("empty") << "" << qint64(0) << qint64(0);
    }
    void sizesAreWidthByHeight() {
        QFETCH(QString, text);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        const std::optional<PictureSize> size = PictureSize::Parse(text);
        QCOMPARE(size.has_value(), width != 0);
        // Refused rows end here, since an empty optional has no Width to read.
        if (!size) return;
        QCOMPARE(size->Width, width);
        QCOMPARE(size->Height, height);
        // Its text reads back as the same size.
        QCOMPARE(PictureSize::Parse(size->Text()), size);
    }
};

GLYPHORIA_REGISTER_TEST(PictureSizeTest);
#include "PictureSizeTest.moc"
