// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The core's failures as the windows show them: in English without a
// catalogue, word for word what the command line says, and in Russian with
// the Russian one, where no English sentence is left but the names and
// numbers the failure carries.

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "base/BoundedRead.h"
#include "base/NumberText.h"
#include "files/OutputFile.h"
#include "fonts/FontFolders.h"
#include "fonts/FontLoader.h"
#include "fonts/LetteringText.h"
#include "fonts/SharedState.h"
#include "fonts/SpacingText.h"
#include "picturefiles/PictureReader.h"
#include "render/FontCheck.h"
#include "ui/ReasonText.h"
#include "ui/Translations.h"

using namespace glyphoria;

// Provokes failures in the core and checks the wording shown for each. The rows of
// coreReasons_data take their Reasons from the parsers, the font loader, the file openers and the
// strip checks, each beside an English fragment it must contain; coreReasons then shows every
// Reason without and with the Russian translator installed. The helpers before the class turn
// results into Reasons and decide which Latin words may stay in a translated text. The later slots
// check the system reasons and how a failure's path is left out or added. The declarations let
// Reason and Failure be test data columns.
Q_DECLARE_METATYPE(glyphoria::Reason)
Q_DECLARE_METATYPE(glyphoria::Failure)

namespace {

// Two characters in 8 x 8 cells: the base that the spacing and strip rows measure their bad input
// against.
FontRecord SomeFont() {
    FontRecord font;
    font.GlyphWidth = 8;
    font.GlyphHeight = 8;
    font.Charset = QStringLiteral("AB");
    return font;
}

// The failure the catalogue loader gives for a fonts folder whose one font
// has this descriptor.
Failure LoadFailure(const QByteArray& descriptor) {
    // The folder is deleted when this function returns, so the failure is handed back by value.
    // Should the descriptor load after all, the default Failure lacks the words its row expects,
    // and the row fails in coreReasons.
    fixture::FontsFolder folder;
    folder.AddDescriptor(QStringLiteral("Broken"), descriptor);
    SharedState state;
    const std::optional<Failure> failure = LoadFonts(FontFolders(folder.Path()), state);
    return failure ? *failure : Failure{};
}

// The parsers return Results of different value types, and this reduces them all to the Reason a
// row needs. A success gives an empty Reason, which the row's expected words then expose.
template <typename Value>
Reason Refusal(const Result<Value>& result) {
    return result ? Reason() : result.Error().Why;
}

Reason FailureOf(const std::optional<Failure>& failure) {
    return failure ? failure->Why : Reason();
}

// The plain texts of a reason: the names, numbers and words from elsewhere
// that stay as they are.
void CollectPlainTexts(const Reason& reason, QSet<QString>& texts) {
    // A Reason with a Form is a sentence to be translated, so only its arguments are searched,
    // however deeply nested. For the form "%1: %2" with a path and "Permission denied", those two
    // texts are collected and the form is not.
    if (!reason.Form) texts.insert(reason.Text);
    for (const Reason& argument : reason.Arguments) CollectPlainTexts(argument, texts);
}

// Latin words of three letters or more in the text that are neither in a
// plain text of the reason nor acronyms (BMP, UTF, DWIDTH...).
QStringList EnglishWords(const QString& shown, const Reason& reason) {
    QSet<QString> plain;
    CollectPlainTexts(reason, plain);
    QStringList english;
    QRegularExpressionMatchIterator words =
        QRegularExpression(QStringLiteral("[A-Za-z]{3,}")).globalMatch(shown);
    while (words.hasNext()) {
        const QString word = words.next().captured();
        // A word without small letters counts as an acronym.
        if (word == word.toUpper()) continue;
        // The pattern splits a path into words, so a word is excused when a plain text contains
        // it, not just when it equals one: "/no/such/folder/x" excuses "such" and "folder".
        const bool named = std::any_of(plain.begin(), plain.end(),
                                       [&](const QString& text) { return text.contains(word); });
        if (!named) english << word;
    }
    return english;
}

}  // namespace

class ReasonTextTest : public QObject {
    Q_OBJECT

private slots:
    // The expected text is only a fragment, because coreReasons looks for it inside the full
    // English sentence. Temporary files and folders may vanish before the rows run, as each row
    // keeps its finished Reason.
    void coreReasons_data() {
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<QString>("english");  // what the case is to give
        const FontRecord font = SomeFont();
        QTest::newRow("spacing without a comma")
            << Refusal(ParseSpacing(u"h1", font)) << QStringLiteral("has no comma");
        QTest::newRow("spacing gap no number")
            << Refusal(ParseSpacing(u"h,x", font))
            << QStringLiteral("character gap: \"x\" is not a number");
        // 70000 is beyond 32767, the largest 16-bit signed value.
        QTest::newRow("margin out of range")
            << Refusal(NumberText::ToInt16(u"70000")) << QStringLiteral("outside the range");
        QTest::newRow("negative wrap width")
            << Refusal(LetteringText::ParseWrapWidth(u"-5")) << QStringLiteral("a wrap width is");
        QTest::newRow("outline too wide") << Refusal(LetteringText::ParseOutline(u"black,99"))
                                          << QStringLiteral("the outline's width is from 1");
        QTest::newRow("outline not a colour") << Refusal(LetteringText::ParseOutline(u"nocolour"))
                                              << QStringLiteral("is not a colour");
        QTest::newRow("shadow of two items")
            << Refusal(LetteringText::ParseShadow(u"black,1")) << QStringLiteral("a shadow is");
        QTest::newRow("descriptor size without comma")
            << LoadFailure("sz:8;8\r\nchrs:AB\r\ntype:PIC\r\n").Why
            << QStringLiteral("line 1: no comma between width and height in \"8;8\"");
        QTest::newRow("descriptor width no number")
            << LoadFailure("sz:x,8\r\nchrs:AB\r\ntype:PIC\r\n").Why
            << QStringLiteral("line 1: width: \"x\" is not a number");
        QTest::newRow("descriptor key colour out of range")
            << LoadFailure("sz:8,8\r\nchrs:AB\r\ntype:PIC\r\ncolor:300,0,0\r\n").Why
            << QStringLiteral("line 4: red: 300 is outside the range 0 to 255");
        QTest::newRow("descriptor cut short")
            << LoadFailure("sz:8,8\r\n").Why
            << QStringLiteral("line 2: the file ends before this line");
        // The length is given because a QByteArray made from a plain literal stops at the first
        // zero byte: six characters and the zero make 7.
        QTest::newRow("descriptor of zero bytes")
            << LoadFailure(QByteArray("sz:8,8\0", 7)).Why << QStringLiteral("zero bytes");
        {
            QTemporaryDir empty;
            SharedState state;
            QTest::newRow("no fonts") << FailureOf(LoadFonts(FontFolders(empty.path()), state))
                                      << QStringLiteral("No fonts");
        }
        // Both rows below can share this file object because neither open succeeds.
        QFile file;
        QTest::newRow("missing folder")
            << FailureOf(BoundedRead::OpenForReading(QStringLiteral("/no/such/folder/x"), file))
            << QStringLiteral("folder not found");
        QTest::newRow("a folder, not a file")
            << FailureOf(BoundedRead::OpenForReading(QDir::tempPath(), file))
            << QStringLiteral("is a folder");
        // 1 << 20 is 1048576 bytes, which the message has to put as 1 MB.
        QTest::newRow("too large to read")
            << BoundedRead::TooLarge(QStringLiteral("x"), 1 << 20).Why
            << QStringLiteral("larger than 1 MB");
        {
            OutputFile output(QStringLiteral("/no/such/folder/picture.bmp"));
            QTest::newRow("save into a missing folder")
                << FailureOf(output.Open()) << QStringLiteral("No such file or directory");
        }
        {
            QTemporaryDir dir;
            const QString text = dir.filePath(QStringLiteral("font.bmp"));
            QFile written(text);
            QVERIFY(written.open(QIODevice::WriteOnly) && written.write("plain words") > 0);
            // Closing flushes the buffered bytes, so that the reader finds the words on disk
            // rather than an empty file.
            written.close();
            QTest::newRow("strip that is no picture")
                << Refusal(PictureReader::Load(text)) << QStringLiteral("not a usable picture");
        }
        FontRecord unreadable = font;
        unreadable.Charset.clear();
        unreadable.BitmapPath = QStringLiteral("/no/such/folder/font.bmp");
        const QList<Reason> problems = FontCheck::Problems(unreadable);
        // The font has exactly two things wrong with it, and the count guards the indexes below,
        // which rely on the strip's problem coming before the character set's.
        QCOMPARE(problems.size(), 2);
        QTest::newRow("check: strip unreadable")
            << problems[0] << QStringLiteral("the strip cannot be read");
        QTest::newRow("check: empty character set")
            << problems[1] << QStringLiteral("the character set is empty");
        // Two cells 8 wide need at least 16 pixels and this strip has 10; its 4 rows are fewer
        // than the 8 of a glyph. Other problems may follow, so only the first two are required,
        // width before height.
        const QList<Reason> sizes =
            FontCheck::ProblemsOfStrip(PixelImage(10, 4, PixelImage::Format::Rgb32), font);
        QVERIFY(sizes.size() >= 2);
        QTest::newRow("check: strip too narrow") << sizes[0] << QStringLiteral("10 pixels wide");
        QTest::newRow("check: strip too low") << sizes[1] << QStringLiteral("4 pixels high");
        // This Reason is a bare text, so EnglishWords would excuse its words if they stayed
        // English; the Cyrillic check in coreReasons is what shows that it was translated.
        QTest::newRow("system: no space")
            << Reason(QStringLiteral("No space left on device")) << QStringLiteral("No space left");
    }
    void coreReasons() {
        QFETCH(Reason, reason);
        QFETCH(QString, english);
        QVERIFY2(reason.English().contains(english), qPrintable(reason.English()));
        // Without a catalogue, the window says what the command line says.
        QCOMPARE(ui::ReasonText::Shown(reason), reason.English());
        // The English checks above have already run when a build without catalogues skips the
        // rest.
        if (!GLYPHORIA_TRANSLATIONS) QSKIP("built without Qt's Linguist tools (qt6-tools-dev)");
        ui::Translations russian;
        QVERIFY(russian.Load(QLocale(QLocale::Russian)));
        QVERIFY(QCoreApplication::installTranslator(const_cast<QTranslator*>(&russian.Own())));
        const QString shown = ui::ReasonText::Shown(reason);
        // The translator is removed before the checks below, since a failing QVERIFY2 returns at
        // once and would pass over the removal. The next row's English comparison needs it gone.
        QCoreApplication::removeTranslator(const_cast<QTranslator*>(&russian.Own()));
        // The range is the Unicode Cyrillic block; one such letter is enough here, and the search
        // for leftover English follows.
        QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("[\u0400-\u04FF]"))),
                 qPrintable(shown));
        const QStringList left = EnglishWords(shown, reason);
        QVERIFY2(left.isEmpty(), qPrintable(shown + " still says: " + left.join(' ')));
    }

    // Every system reason the catalogue holds is one the C library gives.
    void systemReasonsAreTheLibrarysWords() {
        QSet<QString> library;
        // The comparison runs one way: the library may know messages that the catalogue lacks, but
        // a catalogue entry that strerror gives for none of the numbers 1 to 133 fails, unless it
        // is the one added below.
        for (int error = 1; error < 134; ++error)
            library.insert(QString::fromLocal8Bit(std::strerror(error)));
        library.insert(QStringLiteral("Unknown error"));  // Qt's own, for an unknown cause
        for (const QString& reason : ui::ReasonText::SystemReasons())
            QVERIFY2(library.contains(reason), qPrintable(reason));
    }

    // A message that names its file already is not told the path again.
    void reasonBeyondTheNamedFile_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("beyond");
        // QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for the translation
        // tools; no translator is installed here, so the expected texts are English.
        const Reason notFound(QT_TRANSLATE_NOOP("glyphoria::Reason", "file not found"), {});
        QTest::newRow("the named file")
            << "/in/font.bdf" << Failure{kFileNotFound, notFound, "/in/font.bdf"}
            << "file not found";
        // Both spellings reduce to "/in/font.bdf", so the path must be recognised as the same and
        // left out.
        QTest::newRow("the named file, spelt otherwise")
            << "/in//font.bdf" << Failure{kFileNotFound, notFound, "/in/./font.bdf"}
            << "file not found";
        // The message names the output picture but the font's strip is what failed, so its path
        // has to stay.
        QTest::newRow("another file")
            << "/out/pic.bmp" << Failure{kFileNotFound, notFound, "/fonts/a/font.bmp"}
            << "/fonts/a/font.bmp: file not found";
        // This failure carries no path of its own; the name is the first argument of its form, and
        // only the second is to remain.
        QTest::newRow("named in the reason")
            << "/out/pic.bmp"
            << Failure{kDeviceIO, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1: %2"),
                                         {QStringLiteral("/out/pic.bmp"),
                                          QStringLiteral("Permission denied")})}
            << "Permission denied";
        QTest::newRow("no file at all")
            << "/out/pic.bmp" << Failure{kOutOfMemory, QStringLiteral("too large")} << "too large";
    }
    void reasonBeyondTheNamedFile() {
        QFETCH(QString, named);
        QFETCH(Failure, failure);
        QFETCH(QString, beyond);
        QCOMPARE(ui::ReasonText::Beyond(named, failure), beyond);
    }

    void failureWithPathNamesItsFile() {
        const Failure failure{kFileNotFound,
                              Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "file not found"), {}),
                              QStringLiteral("/fonts/a/font.bmp")};
        QCOMPARE(ui::ReasonText::WithPath(failure), failure.WithPath());
        // With no path to add, the text must stand alone, without a separator before it.
        QCOMPARE(ui::ReasonText::WithPath(Failure{kDeviceIO, QStringLiteral("bare")}),
                 QStringLiteral("bare"));
    }
};

GLYPHORIA_REGISTER_TEST(ReasonTextTest);
#include "ReasonTextTest.moc"
