// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// Tests of the fonts the build puts beside the program: that the fonts
// directory holds them and nothing else, and that every strip keeps the
// layout the program reads.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <QtTest>

#include "ShippedFonts.h"
#include "StripDescriptor.h"
#include "StripError.h"
#include "fonts/FontLoader.h"

using namespace glyphoria;

namespace {

// Examines the finished font directories on disk, so the fonts must be built before it runs. Two
// tests look at the directory as a whole; the others run once per shipped font, each fed by the
// function of the same name ending in _data, which passes on to addFontRows. Tests of strip
// contents first read the descriptor through descriptorOf, then load font.bmp and use the
// descriptor's cell size, key colour and character list to judge the pixels.
QString FontsDirectory() { return QString::fromUtf8(kFontsBuildDirectory); }

QStringList ShippedFonts() {
    QStringList names;
    for (const char* name : kShippedFonts) {
        names << QString::fromUtf8(name);
    }
    return names;
}

QString Show(char32_t character) { return QString::fromUcs4(&character, 1); }

}  // namespace

class ShippedStripsTest : public QObject {
    Q_OBJECT

private:
    // Makes one data row per font, named after it, so that a failure shows which font is at fault.
    // The column name and type must match the QFETCH in each test.
    static void addFontRows() {
        QTest::addColumn<QString>("name");
        for (const QString& name : ShippedFonts()) {
            QTest::newRow(name.toUtf8().constData()) << name;
        }
    }

    // Turns a StripError into a warning and a false flag, so that a bad descriptor fails one data
    // row instead of an exception leaving the test function. The caller has to check ok before
    // using the result.
    static StripDescriptor descriptorOf(const QString& name, bool* ok) {
        *ok = false;
        try {
            StripDescriptor font = ReadStripDescriptor(FontsDirectory(), name);
            *ok = true;
            return font;
        } catch (const StripError& error) {
            qWarning("%s", qPrintable(error.Text()));
            return {};
        }
    }

    // The cell of character k (0-based) of a strip.
    static QImage cellOf(const QImage& strip, const StripDescriptor& font, int k) {
        // Each cell takes its width plus one separator column, and row 0 of the strip lies above
        // the cells. With cells 7 wide, character 2 covers x 16 to 22, starting at y 1.
        return strip.copy(k * (font.CellWidth + 1), 1, font.CellWidth, font.CellHeight);
    }

private slots:
    void fontsDirectoryHoldsTheShippedFontsOnly() {
        // Hidden and system entries are included, so that stray files of those kinds fail the test
        // too.
        const QStringList entries =
            QDir(FontsDirectory())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const QStringList shipped = ShippedFonts();
        QCOMPARE(QSet<QString>(entries.begin(), entries.end()),
                 QSet<QString>(shipped.begin(), shipped.end()));
        // Sets drop duplicates, so a font named twice in the shipped list would pass the
        // comparison above; the sizes then differ.
        QCOMPARE(entries.size(), shipped.size());
    }

    // The program starts with the first font it lists; the build names the
    // fonts in that order, so the list in CMakeLists.txt says which it is.
    void programListsTheShippedFontsInTheirOrder() {
        QCOMPARE(FontLoader::ListFontNames(FontsDirectory()), ShippedFonts());
    }

    void fontDirectoryHoldsItsTwoFiles_data() { addFontRows(); }
    void fontDirectoryHoldsItsTwoFiles() {
        QFETCH(QString, name);
        const QDir font(QDir(FontsDirectory()).filePath(name));
        QVERIFY2(font.exists(), qPrintable(font.path()));
        QStringList entries =
            font.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // Sorted so that the comparison does not depend on the order in which the directory is
        // listed.
        entries.sort();
        QCOMPARE(entries, QStringList({"font.bmp", "font.dat"}));
    }

    void descriptorHasFiveCrLfLines_data() { addFontRows(); }
    void descriptorHasFiveCrLfLines() {
        QFETCH(QString, name);
        QFile file(QDir(FontsDirectory()).filePath(name + "/font.dat"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Equal counts mean that each LF belongs to a CR LF pair; the next line shows the same for
        // each CR. "a\r\nb\n" has two LF but one pair and fails.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        // With the last line closed as well, the number of pairs equals the number of lines.
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count("\r\n"), 5);
    }

    void stripFollowsTheLayout_data() { addFontRows(); }
    void stripFollowsTheLayout() {
        QFETCH(QString, name);
        bool ok = false;
        const StripDescriptor font = descriptorOf(name, &ok);
        QVERIFY(ok);
        const QString path = QDir(FontsDirectory()).filePath(name + "/font.bmp");

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The depth is read from the raw file because a loaded QImage may use another format than
        // the file. 54 bytes cover the 14-byte file header and the 40-byte info header of a BMP;
        // the bits per pixel are at offset 28.
        const QByteArray header = file.read(54);
        QCOMPARE(header.left(2), QByteArray("BM"));
        QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 28), quint16(24));

        const QImage strip(path);
        QVERIFY(!strip.isNull());
        const int count = int(font.Characters.size());
        // A lower limit only: n cells and the n - 1 separators between them. Three cells 7 wide
        // need 8 * 3 - 1 = 23 columns.
        QVERIFY(strip.width() >= (font.CellWidth + 1) * count - 1);
        QCOMPARE(strip.height(), font.CellHeight + 1);
        for (int x = 0; x < strip.width(); ++x) {
            QCOMPARE(strip.pixel(x, 0), font.Key);
        }
        for (int k = 0; k < count; ++k) {
            const int separator = k * (font.CellWidth + 1) + font.CellWidth;
            // The separator after the last cell is optional. In a strip 23 wide with three cells 7
            // wide it would be column 23, just outside, so the loop does not run.
            for (int y = 0; separator < strip.width() && y < strip.height(); ++y) {
                QCOMPARE(strip.pixel(separator, y), font.Key);
            }
            const QImage cell = cellOf(strip, font, k);
            int drawn = 0;
            for (int y = 0; y < cell.height(); ++y) {
                for (int x = 0; x < cell.width(); ++x) {
                    const QRgb pixel = cell.pixel(x, y);
                    if (pixel == font.Key) {
                        continue;
                    }
                    ++drawn;
                    // Grey means equal red, green and blue. Only fonts that are not pictures are
                    // held to this.
                    if (!font.Picture &&
                        (qRed(pixel) != qGreen(pixel) || qRed(pixel) != qBlue(pixel))) {
                        QFAIL(qPrintable(QStringLiteral("%1 is tinted but glyph %2 is not grey")
                                             .arg(name, Show(font.Characters[size_t(k)]))));
                    }
                }
            }
            // A cell made of the key colour alone would show nothing for its character.
            QVERIFY2(drawn > 0, qPrintable(Show(font.Characters[size_t(k)])));
        }
    }

    void glyphsDifferFromEachOther_data() { addFontRows(); }
    void glyphsDifferFromEachOther() {
        QFETCH(QString, name);
        bool ok = false;
        const StripDescriptor font = descriptorOf(name, &ok);
        QVERIFY(ok);
        const QImage strip(QDir(FontsDirectory()).filePath(name + "/font.bmp"));
        QVERIFY(!strip.isNull());
        QHash<QByteArray, char32_t> seen;
        for (int k = 0; k < int(font.Characters.size()); ++k) {
            // With 32 bits per pixel the scan lines need no padding, so the bytes compared below
            // are pixels and nothing else.
            const QImage cell = cellOf(strip, font, k).convertToFormat(QImage::Format_RGB32);
            // Copies the bytes, so the key stays valid in the hash after this cell is gone.
            const QByteArray pixels(reinterpret_cast<const char*>(cell.constBits()),
                                    cell.sizeInBytes());
            const char32_t character = font.Characters[size_t(k)];
            if (seen.contains(pixels)) {
                QFAIL(qPrintable(QStringLiteral("glyphs %1 and %2 are the same")
                                     .arg(Show(seen.value(pixels)), Show(character))));
            }
            seen.insert(pixels, character);
        }
    }

    // A case-insensitive font with both cases of a letter would show one of
    // them for both; an exact font listing a character twice never shows the
    // second glyph.
    void everyCharacterFindsItsOwnGlyph_data() { addFontRows(); }
    void everyCharacterFindsItsOwnGlyph() {
        QFETCH(QString, name);
        bool ok = false;
        const StripDescriptor font = descriptorOf(name, &ok);
        QVERIFY(ok);
        QHash<QString, char32_t> keys;
        for (const char32_t character : font.Characters) {
            // Without case sensitivity "A" and "a" both fold to "a" and collide; with it only a
            // repeated character does.
            const QString key =
                font.CaseSensitive ? Show(character) : Show(character).toCaseFolded();
            if (keys.contains(key)) {
                QFAIL(qPrintable(QStringLiteral("%1 and %2 look up the same glyph")
                                     .arg(Show(keys.value(key)), Show(character))));
            }
            keys.insert(key, character);
        }
    }
};

QTEST_APPLESS_MAIN(ShippedStripsTest)
#include "ShippedStripsTest.moc"
