// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "TestRegistry.h"
#include "picturefiles/PictureFormat.h"

using namespace glyphoria;

// Checks that a known extension in the file name decides the picture format, whatever its
// capitals, and that the filter's format, 1 for BMP and 2 for PNG, counts only when the name has
// no extension or another one.
class PictureFormatTest : public QObject {
    Q_OBJECT

private slots:
    void extensionFirstThenFilter_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<int>("type");
        QTest::newRow("bmp, Bitmap filter") << "a/pic1.bmp" << 1 << int(PictureFormat::kBmp);
        // Name and filter disagree here on purpose: a version that looked at the filter first
        // would give BMP.
        QTest::newRow("png, Bitmap filter") << "pic1.png" << 1 << int(PictureFormat::kPng);
        QTest::newRow("PNG in capitals") << "PIC1.PNG" << 1 << int(PictureFormat::kPng);
        QTest::newRow("Bmp, PNG filter") << "pic1.Bmp" << 2 << int(PictureFormat::kBmp);
        QTest::newRow("no extension, PNG filter") << "pic1" << 2 << int(PictureFormat::kPng);
        QTest::newRow("no extension, Bitmap filter") << "pic1" << 1 << int(PictureFormat::kBmp);
        QTest::newRow("other extension, PNG filter") << "pic1.jpg" << 2 << int(PictureFormat::kPng);
        QTest::newRow("a dotted folder, no extension")
            << "my.pictures/pic1" << 2 << int(PictureFormat::kPng);
    }

    void extensionFirstThenFilter() {
        QFETCH(QString, fileName);
        QFETCH(int, filterIndex);
        QFETCH(int, type);
        // The filter's format is worked out first and passed in as the fallback: "pic1.jpg" with
        // filter 2 comes back as PNG.
        QCOMPARE(
            int(PictureFormat::FromFileName(fileName, PictureFormat::FromFilterIndex(filterIndex))),
            type);
    }
};

GLYPHORIA_REGISTER_TEST(PictureFormatTest);
#include "PictureFormatTest.moc"
