// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "CliFixture.h"
#include "TestFiles.h"
#include "TestRegistry.h"

using namespace glyphoria;
using namespace glyphoria::cli;

namespace {

// Starts glyphoria-render as a separate process and checks its exit code and both output streams,
// for input that is endless, too large or linked to a file of the system, and for font listings.
// Each test builds its arguments and files, hands them to RunProgram with the kind of standard
// input it wants, and compares the Run that comes back. A Code of -1 is left when the program did
// not start, crashed or ran too long, so comparisons with 0 or 1 then fail.
struct Run {
    int Code = -1;
    QString Out;
    QString Err;
};

// Nothing ends standard input at once, Zeros never ends it, and Bytes sends the given bytes and
// then ends it.
enum class Input { Nothing, Zeros, Bytes };

// glyphoria-render in its own process, its standard input given.
Run RunProgram(const QStringList& arguments, Input input, const QByteArray& bytes = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // The redirection has to be set before start() to have an effect.
    if (input == Input::Zeros) process.setStandardInputFile(QStringLiteral("/dev/zero"));
    process.start(QStringLiteral(GLYPHORIA_RENDER_PROGRAM), arguments);
    if (!process.waitForStarted()) return {};
    if (input == Input::Bytes) {
        process.write(bytes);
        // The channel closes only once the buffered bytes are written, which happens while
        // waitForFinished runs. Without the close the program would wait for more input.
        process.closeWriteChannel();
    } else if (input == Input::Nothing) {
        process.closeWriteChannel();
    }
    // A program that goes on reading endless input is stopped after a minute and shows up as Code
    // -1.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // Waits for the killed process to be gone before QProcess is destroyed.
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The document limit of files and standard input alike.
constexpr qint64 kLimit = qint64(64) << 20;

}  // namespace

// Input that is larger than it says, or than is allowed: glyphoria-render
// stops reading at the limit and says so.
class BoundedInputTest : public QObject {
    Q_OBJECT

private:
    CliFixture fixture_;

private slots:
    // Each row: how the document comes, and the name the message gives it.
    void refusesDocumentsBeyondTheLimit_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("named");
        QTest::newRow("/dev/zero on standard input") << "zeros"
                                                     << "standard input";
        QTest::newRow("piped one byte over the limit") << "piped"
                                                       << "standard input";
        QTest::newRow("a link to /proc/self/pagemap") << "pagemap"
                                                      << "document";
        QTest::newRow("a file one byte over the limit") << "file"
                                                        << "document";
    }
    void refusesDocumentsBeyondTheLimit() {
#ifdef Q_OS_LINUX
        QFETCH(QString, source);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString document = dir.filePath("document.txt");
        const QString output = dir.filePath("picture.bmp");
        QStringList arguments{"--fonts", fixture_.FontsDirectory(), "-o", output};
        Input input = Input::Nothing;
        QByteArray bytes;
        if (source == "zeros") {
            input = Input::Zeros;
        } else if (source == "piped") {
            input = Input::Bytes;
            // 67,108,865 bytes, one more than the limit of 64 << 20.
            bytes = QByteArray(kLimit + 1, 'A');
        } else if (source == "pagemap") {
            // Files under /proc report a size of 0 however much they hold, so a check of the size
            // alone passes this one; the limit has to be kept while reading.
            QVERIFY(QFile::link("/proc/self/pagemap", document));
            arguments << document;
        } else {
            QVERIFY(WriteFile(document, QByteArray(kLimit + 1, 'A')));
            arguments << document;
        }
        const Run run = RunProgram(arguments, input, bytes);
        // The path exists only once the temporary folder does, so the row says "document" and the
        // real path is put in here.
        const QString name = named == "document" ? document : named;
        QCOMPARE(run.Err, QStringLiteral("glyphoria-render: %1: larger than 64 MB, too large to "
                                         "read\n")
                              .arg(name));
        QCOMPARE(run.Code, 1);
        // A refused document leaves no picture behind, not even an empty one.
        QVERIFY(!QFile::exists(output));
#else
        QSKIP("/dev/zero and /proc/self/pagemap are Linux's");
#endif
    }

    void takesStandardInputUpToTheLimit() {
        QTemporaryDir dir;
        const QString output = dir.filePath("picture.bmp");
        const Run run = RunProgram({"--fonts", fixture_.FontsDirectory(), "-o", output},
                                   Input::Bytes, QByteArray("AB\nBA"));
        QCOMPARE(run.Err, QString());
        QCOMPARE(run.Code, 0);
        QVERIFY(QFile::exists(output));
    }

    // A descriptor that is a link to the environment: the load fails naming
    // the file, and nothing of the environment is printed.
    void aDescriptorLinkedToTheEnvironmentIsNotQuoted() {
#ifdef Q_OS_LINUX
        QTemporaryDir fonts;
        QVERIFY(QDir(fonts.path()).mkdir("Font"));
        const QString descriptor = fonts.filePath("Font/font.dat");
        QVERIFY(QFile::link("/proc/self/environ", descriptor));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The program itself opens the link, so "self" is the child process and the file holds
        // this variable. The value begins like a descriptor's size line, and a message that quoted
        // what it read would show it.
        environment.insert("GLYPHORIA_SECRET", "sz:5,7 glyphoria-secret-4711");
        const Run run =
            RunProgram({"--fonts", fonts.path(), "--list-fonts"}, Input::Nothing, {}, environment);
        QCOMPARE(run.Code, 1);
        QVERIFY2(run.Err.contains(descriptor + ": "), qPrintable(run.Err));
        QVERIFY2(!run.Err.contains("glyphoria-secret-4711"), qPrintable(run.Err));
        QVERIFY2(!run.Err.contains("GLYPHORIA_SECRET"), qPrintable(run.Err));
#else
        QSKIP("/proc/self/environ is Linux's");
#endif
    }

    // --list-fonts counts characters as people do, one for each, also
    // outside the basic plane; descriptors are read to their fifth line only.
    void listsCharacterCounts_data() {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<int>("count");
        // Each of these letters takes four bytes in UTF-8 and two units in a QString, so counting
        // units would give 10 instead of 5.
        QTest::newRow("five letters beyond the basic plane")
            << QByteArray(
                   "sz:3,3\r\nchrs:\xF0\x9D\x94\xB8\xF0\x9D\x94\xB9\xF0\x9D\x94\xBA"
                   "\xF0\x9D\x94\xBB\xF0\x9D\x94\xBC\r\ntype:PIC\r\n")
            << 5;
        // a, b, an emoji, Ж and z: five characters, but six QString units and nine bytes.
        QTest::newRow("mixed") << QByteArray(
                                      "sz:3,3\r\nchrs:ab\xF0\x9F\x98\x80\xD0\x96z\r\ntype:PIC\r\n")
                               << 5;
        QTest::newRow("ten megabytes of line feeds after the fifth line")
            << "sz:3,3\r\nchrs:abcde\r\ntype:PIC\r\ncolor:0,0,0\r\ncomp:BIN\r\n" +
                   QByteArray(10 << 20, '\n')
            << 5;
    }
    void listsCharacterCounts() {
        QFETCH(QByteArray, descriptor);
        QFETCH(int, count);
        QTemporaryDir fonts;
        QVERIFY(QDir(fonts.path()).mkdir("Font"));
        // The folder holds a descriptor and no picture, which is enough for a listing.
        QVERIFY(WriteFile(fonts.filePath("Font/font.dat"), descriptor));
        const Run run = RunProgram({"--fonts", fonts.path(), "--list-fonts"}, Input::Nothing);
        QCOMPARE(run.Err, QString());
        QCOMPARE(run.Code, 0);
        // The columns are position, name, size, type, character count and the fonts folder, parted
        // by tabs.
        QCOMPARE(run.Out, QStringLiteral("1\tFont\t3x3\tPIC\t%1\t%2\n")
                              .arg(count)
                              .arg(QDir::toNativeSeparators(fonts.path())));
    }
};

GLYPHORIA_REGISTER_TEST(BoundedInputTest);
#include "BoundedInputTest.moc"
