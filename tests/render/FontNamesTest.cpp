// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "QtPictures.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "base/CharacterCount.h"
#include "base/NativePath.h"
#include "fonts/FontLoader.h"
#include "picturefiles/PictureReader.h"
#include "render/StripCache.h"
#include "render/Surface.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#endif

using namespace glyphoria;

namespace {

#ifdef Q_OS_UNIX
// A strip of two 3 x 3 cells as BMP bytes.
QByteArray StripBytes() {
    // Two cells of 3 and a separator make 7 columns; row 0 and three glyph rows make 4.
    QImage strip(7, 4, QImage::Format_RGB32);
    strip.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format must be named, since a buffer has no file suffix to tell it by.
    strip.save(&buffer, "BMP");
    return bytes;
}
#endif

// "Кириллица" as Windows-1251 bytes, the way archives made on Windows unpack.
const QByteArray kCyrillicName = "\xCA\xE8\xF0\xE8\xEB\xEB\xE8\xF6\xE0";

}  // namespace

// Covers font folders whose names are not valid UTF-8, as Unix allows, from listing through strip
// loading to error messages, and the counting of characters in text. Folders and files are made
// from raw bytes, because a QString path would be encoded anew on the way to the system and give
// another name.
class FontNamesTest : public QObject {
    Q_OBJECT

private slots:
    void listsFoldersNamedInWindows1251() {
#ifdef Q_OS_UNIX
        QTemporaryDir fonts;
        // Joined as bytes: Qt encodes the temporary path, and the Windows-1251 name follows
        // untouched.
        const QByteArray folder = QFile::encodeName(fonts.path()) + '/' + kCyrillicName;
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QVERIFY(WriteRaw(folder + "/font.dat", "sz:3,3\r\nchrs:x2:AB\r\ntype:PIC\r\n"));
        QVERIFY(WriteRaw(folder + "/font.bmp", StripBytes()));

        SharedState state;
        const auto failure = LoadFonts(fonts.path(), state);
        // The message is chosen with a condition because it may be built even when there is no
        // failure, and an empty optional must not be read.
        QVERIFY2(!failure, qPrintable(failure ? failure->WithPath() : QString()));
        QCOMPARE(state.FontCount(), 1);
        const FontRecord& font = state.Fonts[0];
        // The name is decoded for people to read, while BitmapPath below must still lead to the
        // undecoded bytes on disk.
        QCOMPARE(font.Name, QStringLiteral("Кириллица"));
        QCOMPARE(font.Charset, QStringLiteral("AB"));
        // The strip opens by the path the catalogue keeps.
        const Result<PixelImage> strip = PictureReader::Load(font.BitmapPath);
        QVERIFY2(strip.Ok(), qPrintable(strip.Ok() ? QString() : strip.Error().Description));
        QCOMPARE(strip.Value().Size(), QSize(7, 4));
#else
        QSKIP("names are UTF-16 on Windows");
#endif
    }

    // The window keeps the decoded strip of such a font while its file is unchanged.
    void keepsTheStripOfSuchAFont() {
#ifdef Q_OS_UNIX
        QTemporaryDir fonts;
        const QByteArray folder = QFile::encodeName(fonts.path()) + '/' + kCyrillicName;
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QVERIFY(WriteRaw(folder + "/font.bmp", StripBytes()));
        // Written a minute ago: settled.
        timeval times[2] = {};
        // Sets both the access and the modification time, in whole seconds.
        times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - 60;
        QCOMPARE(::utimes((folder + "/font.bmp").constData(), times), 0);
        // Decoding the bytes as plain UTF-8 would replace the invalid ones and lose the file;
        // FromBytes gives a path that still opens it.
        const QString path = NativePath::FromBytes(folder + "/font.bmp");
        StripCache cache;
        QVERIFY(cache.Load(path).Ok());
        QVERIFY(cache.Load(path).Ok());
        // Two loads and one decode: the second load was served from the cache.
        QCOMPARE(cache.Decodes(), 1);
        // Four extra bytes after the picture change the file's size but leave it readable as a
        // BMP.
        QVERIFY(WriteRaw(folder + "/font.bmp", StripBytes() + "more"));
        // A null pointer sets both times to now, so the time differs from the cached one as well
        // as the size.
        QCOMPARE(::utimes((folder + "/font.bmp").constData(), nullptr), 0);
        QVERIFY(cache.Load(path).Ok());
        QCOMPARE(cache.Decodes(), 2);
#else
        QSKIP("names are UTF-16 on Windows");
#endif
    }

    // A faulty descriptor in such a folder is named as people read it.
    void namesTheFaultyFileDecoded() {
#ifdef Q_OS_UNIX
        QTemporaryDir fonts;
        const QByteArray folder = QFile::encodeName(fonts.path()) + '/' + kCyrillicName;
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QVERIFY(WriteRaw(folder + "/font.dat", "sz:3,3\r\n"));
        SharedState state;
        const auto failure = LoadFonts(fonts.path(), state);
        QVERIFY(failure);
        QVERIFY2(failure->Description.startsWith(fonts.path() + "/Кириллица/font.dat, line 2: "),
                 qPrintable(failure->Description));
#else
        QSKIP("names are UTF-16 on Windows");
#endif
    }

    void countsCharactersNotUnits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("basic plane") << QStringLiteral("АБВ") << 3;
        // Each of the two characters takes two UTF-16 units, so the string's size is 4 but the
        // count is 2.
        QTest::newRow("two beyond the basic plane")
            << QString::fromUtf8("\xF0\x9D\x94\xB8\xF0\x9D\x94\xB9") << 2;
        // The literal is split before b because b is a hex digit and would be read as part of the
        // escape \x80.
        QTest::newRow("mixed") << QString::fromUtf8(
                                      "a\xF0\x9F\x98\x80"
                                      "b")
                               << 3;
        // Half a surrogate pair counts as one character and must not swallow the x after it. The
        // next row has the other half, after the x.
        QTest::newRow("lone high surrogate") << QString(QChar(0xD835)) + u'x' << 2;
        QTest::newRow("lone low surrogate") << u'x' + QString(QChar(0xDD38)) << 2;
    }
    void countsCharactersNotUnits() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(CharacterCount(text), qsizetype(count));
    }
};

GLYPHORIA_REGISTER_TEST(FontNamesTest);
#include "FontNamesTest.moc"
#include "base/PixelImage.h"
