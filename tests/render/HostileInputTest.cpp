// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include "BmpBytes.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "base/TextFile.h"
#include "fonts/FontLoader.h"
#include "render/PictureFile.h"
#include "render/RenderSurfaces.h"
#include "render/Surface.h"

using namespace glyphoria;

namespace {

const QByteArray kDescriptor = "sz:8,8\r\nchrs:0123456789\r\ntype:PIC\r\n";

// 17 x 9 is the size of a strip of two 8 x 8 cells with one pixel column between them and one row
// above: 2 * 9 - 1 by 8 + 1. That lets the picture serve both as something to save and as the
// strip that goes with kDescriptor.
PixelImage SmallPicture() {
    PixelImage picture(17, 9, PixelImage::Format::Rgb32);
    picture.Fill(MakeRgb(200, 10, 10));
    return picture;
}

// The super-user passes folder permissions and may write to devices, so tests that rely on a
// refusal ask here first. Without Unix user ids the answer is false and those tests run.
bool IsSuperUser() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// A character device like /dev/full in our own folder, so that a save that
// wrongly replaces it harms nothing; empty when this system will not make one.
QString MakeFullDevice(const QString& folder) {
#ifdef Q_OS_LINUX
    const QString path = folder + QStringLiteral("/full");
    // Making a device node needs a privilege ordinary users lack; the call then fails and the
    // function falls through to the empty string.
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        return path;
#else
    Q_UNUSED(folder);
#endif
    return {};
}

bool IsCharacterDevice(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    // A save that replaced the node with a regular file, or removed it, makes this false.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
#else
    Q_UNUSED(path);
    return false;
#endif
}

}  // namespace

// Inputs far beyond what anyone draws by hand, and files that change under the
// program: each ends in a picture or a clear failure, quickly.
class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    // The entry count alone must stop the load: 40000 is over the limit of 32766, and the entries
    // are empty files, so a loader that opened them first would report something else.
    void tooManyFontsFailsBeforeReadingThem() {
        QTemporaryDir fonts;
        // Plain files count as entries too, and are far quicker to make than folders.
        for (int i = 0; i < 40000; ++i) {
            QFile entry(fonts.filePath(QStringLiteral("f%1").arg(i, 5, 10, QChar(u'0'))));
            QVERIFY(entry.open(QIODevice::WriteOnly));
        }
        SharedState state;
        const std::optional<Failure> failure = LoadFonts(fonts.path(), state);
        QVERIFY(failure);
        QCOMPARE(failure->Code, int(kOverflow));
        QVERIFY2(failure->WithPath().contains(QStringLiteral("40000 fonts; at most 32766")),
                 qPrintable(failure->WithPath()));
        // A refused folder leaves no partly filled font list behind.
        QVERIFY(state.Fonts.isEmpty());
    }

    // Each row is a tiny file whose header claims a big picture. At 24 bits, 30000 x 30000 pixels
    // would need 2.7 GB, so the size must be refused from the header, before memory is set aside
    // for it.
    void hugeStripInSmallFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("24-bit, no pixels")
            << BmpBytes{.width = 30000, .height = 30000, .dataBytes = 0}.Bytes()
            << QStringLiteral("too large: 30000 x 30000");
        // With run-length coding a short file can rightly describe a large picture, so comparing
        // the file's length with the pixel count proves nothing here; the dimensions themselves
        // must be checked.
        QTest::newRow("run-length coded") << BmpBytes{.width = 30000,
                                                      .height = 30000,
                                                      .bitsPerPixel = 8,
                                                      .compression = 1,
                                                      .dataBytes = 2}
                                                 .Bytes()
                                          << QStringLiteral("too large: 30000 x 30000");
        // A negative height means the rows are stored from the top down. The bound must hold for
        // its magnitude, and the message shows 30000 without the sign.
        QTest::newRow("top-down")
            << BmpBytes{.width = 30000, .height = -30000, .dataBytes = 0}.Bytes()
            << QStringLiteral("too large: 30000 x 30000");
        // This size passes the bound, so the next check has to catch it: 4000 x 4000 x 3 is
        // 48,000,000 bytes, and only 100 are there.
        QTest::newRow("in bounds but cut short")
            << BmpBytes{.width = 4000, .height = 4000, .dataBytes = 100}.Bytes()
            << QStringLiteral("4000 x 4000 pixels of 24 bits");
    }

    void hugeStripInSmallFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        // The record is filled in by hand instead of loaded, so RenderText is the first to meet
        // the bad strip.
        FontRecord font;
        font.BitmapPath = folder.filePath(QStringLiteral("font.bmp"));
        font.Charset = QStringLiteral("AB");
        font.GlyphWidth = 8;
        font.GlyphHeight = 8;
        QVERIFY(WriteFile(font.BitmapPath, bytes));
        RenderSurfaces surfaces;
        RenderSettings settings;
        settings.Zoom = 1;
        const std::optional<Failure> failure =
            RenderText(QStringLiteral("AB"), font, settings, surfaces);
        QVERIFY(failure);
        QCOMPARE(failure->Path, font.BitmapPath);
        QVERIFY2(failure->Description.contains(reason), qPrintable(failure->Description));
        QCOMPARE(surfaces.Strip.Width(), 0);  // nothing was decoded into the strip
    }

    // A descriptor's five lines are read up to a fixed limit, whatever
    // follows them or however long they are.
    void megabyteDescriptorLine_data() {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("charsetSize");
        QTest::addColumn<QString>("reason");
        // 6 << 20 is 6,291,456 bytes, past the 5 MB limit on its own wherever a row puts it.
        const QByteArray mega(6 << 20, 'A');
        const QString tooLong = QStringLiteral("font.dat: its first 6 lines are longer than 5 MB");
        // The widest strip (32768 pixels) holds 16384 cells at most.
        QTest::newRow("the longest charset a strip can hold")
            << "sz:1,8\r\nchrs:" + QByteArray(16384, 'A') + "\r\ntype:PIC\r\n"
            << true << 16384 << QString();
        QTest::newRow("a megabyte of line feeds after the five lines")
            << "sz:8,8\r\nchrs:0123456789\r\ntype:PIC\r\ncolor:0,0,0\r\ncomp:BIN\r\n" +
                   QByteArray(1 << 20, '\n')
            << true << 10 << QString();
        QTest::newRow("charset line") << "sz:8,8\r\nchrs:" + mega + "\r\ntype:PIC\r\n"
                                      << false << 0 << tooLong;
        // Blanks count towards the limit as well, although the size after them is valid.
        QTest::newRow("blanks around the size")
            << "sz:" + QByteArray(6 << 20, ' ') + "8,8\r\nchrs:0123456789\r\ntype:PIC\r\n"
            << false << 0 << tooLong;
        QTest::newRow("digits of the width")
            << "sz:" + QByteArray(1000, '9') + ",8\r\nchrs:0123456789\r\ntype:PIC\r\n"
            << false << 0 << QStringLiteral("font.dat, line 1: ");
        // With no line feed to stop at, only the byte limit ends the reading.
        QTest::newRow("no line end at all") << "sz:8" + mega << false << 0 << tooLong;
        QTest::newRow("kind line") << "sz:8,8\r\nchrs:0123456789\r\ntype:" + mega + "\r\n"
                                   << false << 0 << tooLong;
        QTest::newRow("a long kind line within the limit")
            << "sz:8,8\r\nchrs:0123456789\r\ntype:" + QByteArray(30000, 'P') + "\r\n"
            << false << 0 << QStringLiteral("font.dat, line 3: ");
    }

    void megabyteDescriptorLine() {
        QFETCH(QByteArray, descriptor);
        QFETCH(bool, loads);
        QFETCH(int, charsetSize);
        QFETCH(QString, reason);
        QTemporaryDir fonts;
        QVERIFY(QDir(fonts.path()).mkdir(QStringLiteral("big")));
        QVERIFY(WriteFile(fonts.filePath(QStringLiteral("big/font.dat")), descriptor));
        // Only the descriptor is read here, so the folder needs no font.bmp.
        const Result<FontRecord> font =
            FontLoader::ReadFontDescriptor(fonts.path(), QStringLiteral("big"));
        QCOMPARE(font.Ok(), loads);
        // A row that loads has no error to look at, so it ends here.
        if (loads) {
            QCOMPARE(font.Value().Charset.size(), charsetSize);
            return;
        }
        QVERIFY2(font.Error().WithPath().contains(reason),
                 qPrintable(font.Error().WithPath().left(300)));
        // The reason stays readable; the line is not copied whole into it.
        QVERIFY2(font.Error().Description.size() < 2000,
                 qPrintable(font.Error().Description.left(300)));
    }

    void tenMegabyteTextFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("document.txt"));
        // The three line ends take turns within one file. Ten digits stand between any two of
        // them, so a lone \r is never followed by \n and cannot pass for \r\n.
        const char* ends[] = {"\n", "\r\n", "\r"};
        QByteArray bytes;
        constexpr int kLines = 1000000;
        // Twelve bytes is the longest line, ten digits and \r\n, so the array does not grow in the
        // loop; the real total is 11,333,333 bytes.
        bytes.reserve(kLines * 12);
        for (int i = 0; i < kLines; ++i) {
            bytes += QByteArray::number(i).rightJustified(10, '0');
            bytes += ends[i % 3];
        }
        QVERIFY(bytes.size() > 10 * 1000 * 1000);
        QVERIFY(WriteFile(path, bytes));
        const Result<QStringList> lines = TextFile::ReadLines(path);
        QVERIFY(lines.Ok());
        // The file ends with a line feed, since 999999 % 3 is 0, and that adds no empty line.
        // Counting \r\n as two ends would give 333,333 lines too many.
        QCOMPARE(lines.Value().size(), kLines);
        QCOMPARE(lines.Value().front(), QStringLiteral("0000000000"));
        // A line from the middle shows that no line before it was split, joined or dropped.
        QCOMPARE(lines.Value()[500001], QStringLiteral("0000500001"));
        QCOMPARE(lines.Value().back(), QStringLiteral("0000999999"));
    }

    // A full device: the failure is reported and the device stays a device.
    void savingToAFullDevice() {
        QTemporaryDir folder;
        QString device = MakeFullDevice(folder.path());
        if (device.isEmpty()) {
            // Only where /dev cannot be written to: there a save cannot replace /dev/full.
            if (IsSuperUser())
                QSKIP("cannot make a device node, and /dev/full itself is not safe to use");
            device = QStringLiteral("/dev/full");
        }
        const std::optional<Failure> failure = PictureFile::SaveImage(SmallPicture(), device);
        QVERIFY(failure);
        QVERIFY2(failure->Description.startsWith(device + QStringLiteral(": ")),
                 qPrintable(failure->Description));
        // Saving through a temporary file that is then renamed over the target would leave a
        // regular file here, even if an error were reported.
        QVERIFY(IsCharacterDevice(device));
    }

    // In each row the path cannot become a file: its parent does not exist, its parent is a plain
    // file, or the name itself belongs to a folder.
    void savingWhereNoFileCanBe_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("missing folder") << QStringLiteral("missing/picture.bmp");
        QTest::newRow("folder is a file") << QStringLiteral("plain/picture.bmp");
        QTest::newRow("name is a folder") << QStringLiteral("folder");
    }

    void savingWhereNoFileCanBe() {
        QFETCH(QString, relativePath);
        QTemporaryDir folder;
        QVERIFY(WriteFile(folder.filePath(QStringLiteral("plain")), "plain"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
        const QString path = folder.filePath(relativePath);
        const std::optional<Failure> failure = PictureFile::SaveImage(SmallPicture(), path);
        QVERIFY(failure);
        QVERIFY2(failure->Description.startsWith(path + QStringLiteral(": ")),
                 qPrintable(failure->Description));
        QCOMPARE(ReadFile(folder.filePath(QStringLiteral("plain"))), QByteArray("plain"));
        // Just the two prepared entries, plain and folder, may remain: no temporary file and no
        // newly made parent folder. The Hidden flag brings dot files into the count.
        QCOMPARE(QDir(folder.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                     .size(),
                 2);
    }

    void savingIntoReadOnlyFolderKeepsTheOldFile() {
        if (IsSuperUser()) QSKIP("folder permissions do not bind the super-user");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("picture.bmp"));
        QVERIFY(WriteFile(path, "the old picture"));
        // Only the folder loses its write permission: its owner can still enter it and read, but
        // not add or rename entries. The picture's own permissions stay as they were, so writing
        // over it in place could succeed; the test wants a failure and the old bytes.
        QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;
        QVERIFY(QFile::setPermissions(folder.path(), readOnly));
        const std::optional<Failure> failure = PictureFile::SaveImage(SmallPicture(), path);
        // The permission must come back before the checks, as a failing QVERIFY leaves the
        // function at once and the temporary folder could then not be emptied.
        QFile::setPermissions(folder.path(), readOnly | QFile::WriteOwner);
        QVERIFY(failure);
        QVERIFY2(failure->Description.startsWith(path + QStringLiteral(": ")),
                 qPrintable(failure->Description));
        QCOMPARE(ReadFile(path), QByteArray("the old picture"));
        QCOMPARE(QDir(folder.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                     .size(),
                 1);
    }

    // The fonts load correctly first and are damaged afterwards, so the failure has to come from
    // rendering, when the strip is read.
    void fontsChangeAfterLoading_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fonts directory removed")
            << QStringLiteral("directory") << QStringLiteral("file not found");
        QTest::newRow("strip removed")
            << QStringLiteral("strip") << QStringLiteral("file not found");
        QTest::newRow("strip cut short")
            << QStringLiteral("cut") << QStringLiteral("but its header says");
    }

    void fontsChangeAfterLoading() {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        QTemporaryDir temporary;
        const QString fonts = temporary.filePath(QStringLiteral("_fonts"));
        QVERIFY(QDir().mkpath(fonts + QStringLiteral("/Plain")));
        QVERIFY(WriteFile(fonts + QStringLiteral("/Plain/font.dat"), kDescriptor));
        const QString strip = fonts + QStringLiteral("/Plain/font.bmp");
        // SaveImage and LoadFonts return a failure or nothing, so the negation means success.
        QVERIFY(!PictureFile::SaveImage(SmallPicture(), strip));
        SharedState state;
        QVERIFY(!LoadFonts(fonts, state));
        QCOMPARE(state.CurrentFont.BitmapPath, strip);

        // Removing the whole directory takes the strip with it, so both removals must give the
        // same reason and the same path.
        if (change == u"directory") QVERIFY(QDir(fonts).removeRecursively());
        if (change == u"strip") QVERIFY(QFile::remove(strip));
        // The header stays whole and still promises 17 x 9 pixels, while the last 10 bytes of the
        // file are gone.
        if (change == u"cut") QVERIFY(QFile::resize(strip, QFileInfo(strip).size() - 10));

        RenderSurfaces surfaces;
        // Blue differs from the strip's red, so the pixel compared at the end tells whether the
        // failed rendering left the background alone.
        surfaces.Output.SetBackColor(RgbColour(0, 0, 255));
        // Neither A nor B is among the digits of this font's charset, yet the unreadable strip
        // must still be reported.
        const std::optional<Failure> failure =
            RenderText(QStringLiteral("ABBA"), state.CurrentFont, state.Settings, surfaces);
        QVERIFY(failure);
        QCOMPARE(failure->Path, strip);
        QVERIFY2(failure->Description.contains(reason), qPrintable(failure->Description));
        QCOMPARE(surfaces.Output.PixelAt(100, 100), RgbColour(0, 0, 255));
    }
};

GLYPHORIA_REGISTER_TEST(HostileInputTest);
#include "HostileInputTest.moc"
