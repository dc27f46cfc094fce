// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <csignal>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "CliFixture.h"
#include "TestRegistry.h"

using namespace glyphoria;
using namespace glyphoria::cli;

namespace {

// Hidden and system entries are listed too, so a leftover temporary file whose name starts with a
// dot still shows up. QDir sorts by name by default, which lets callers compare with a list in a
// fixed order.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// A file that cannot be opened reads as empty, so comparing with known text also fails when the
// file is gone.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True once the process has a file open in the folder: the picture's
// temporary file, named or not.
bool WritesInto(qint64 pid, const QString& folder) {
    // Linux keeps one symbolic link here for each open descriptor of the process. If the process
    // has ended the folder cannot be listed, the loop has nothing to visit and the answer is
    // false.
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    // QDir::System matters here: a link to an unnamed or deleted file points at no existing path,
    // and QDir lists such broken links only with this flag.
    for (const QString& fd :
         QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFileInfo(fds + '/' + fd).symLinkTarget();
        // The slash keeps a sibling such as /tmp/ab from matching /tmp/a. The document is left out
        // because the program opens it as input, which says nothing about a picture being written.
        if (target.startsWith(folder + '/') && !target.endsWith("/document.txt")) return true;
    }
    return false;
}

// A document whose fitted picture takes seconds to write: 1.4 GB at zoom 5.
QByteArray LongDocument() {
    // 2000 characters and a newline make 2001 bytes, and 400 such lines make 800,400 bytes of
    // text.
    const QByteArray line = QByteArray("AB").repeated(1000) + '\n';
    return line.repeated(400);
}

}  // namespace

// What glyphoria-render leaves when its output cannot be written or it is
// stopped: a message and an exit status of 1, never half a picture.
class OutputSafetyTest : public QObject {
    Q_OBJECT

private:
    CliFixture fixture_;

private slots:
    void aFullStandardOutputFails_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        const QString render = GLYPHORIA_RENDER_PROGRAM;
        const QString font = GLYPHORIA_FONT_PROGRAM;
        const QStringList fonts{"--fonts", fixture_.FontsDirectory()};
        QTest::newRow("help") << render << QStringList{"--help"};
        QTest::newRow("list of fonts") << render << fonts + QStringList{"--list-fonts"};
        QTest::newRow("font check") << render << fonts + QStringList{"--check-fonts"};
        QTest::newRow("glyphoria-font help") << font << QStringList{"--help"};
        QTest::newRow("glyphoria-font version") << font << QStringList{"--version"};
    }
    // Each row runs a real process, since only that has a standard output of its own to point at a
    // full device. The message must match to the byte, so a second line or a missing reason fails
    // as well.
    void aFullStandardOutputFails() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        // /dev/full can be opened like any file, but each write to it fails with ENOSPC, so no
        // disk has to be filled.
        if (!QFileInfo::exists("/dev/full")) QSKIP("this system has no /dev/full");
        QProcess process;
        process.setStandardOutputFile("/dev/full");
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(30000));
        // Checked before the exit code, which means nothing for a process that crashed.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        // The expected prefix comes from the program's own file name, so one check serves both
        // programs: a path ending in /glyphoria-render gives "glyphoria-render: standard output:
        // ".
        const QByteArray name = QFileInfo(program).fileName().toLocal8Bit();
        QCOMPARE(process.readAllStandardError(),
                 name + ": standard output: " + QByteArray(std::strerror(ENOSPC)) + "\n");
    }

    // A picture lost on a full standard output is one failure: one line,
    // with the reason of the write that failed, however small the picture
    // (one that fits in a buffer fails only when it is flushed at the end).
    void aPictureLostOnAFullStandardOutputIsOneLine_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("BMP") << QStringList{"--text", "AB"};
        // Output to "-" has no extension to choose a format by, so the PNG rows ask for it with
        // --format.
        QTest::newRow("PNG") << QStringList{"--text", "AB", "--format", "png"};
        QTest::newRow("BMP, palette") << QStringList{"--text", "AB", "--bmp-bits", "auto"};
        QTest::newRow("PNG, fitted") << QStringList{"--text", "AB", "--fit", "--format", "png"};
        QTest::newRow("PNG, large")
            << QStringList{"--text", QString(3000, u'A'), "--fit", "--format", "png"};
    }
    void aPictureLostOnAFullStandardOutputIsOneLine() {
        QFETCH(QStringList, options);
        if (!QFileInfo::exists("/dev/full")) QSKIP("this system has no /dev/full");
        QProcess process;
        process.setStandardOutputFile("/dev/full");
        process.start(GLYPHORIA_RENDER_PROGRAM,
                      QStringList{"--fonts", fixture_.FontsDirectory(), "-o", "-"} + options);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        const QByteArray err = process.readAllStandardError();
        // Counting newlines catches a failure told twice, once by the write and again by the final
        // flush: that would give 2.
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("glyphoria-render: standard output: ") &&
                     err.contains(std::strerror(ENOSPC)),
                 err.constData());
    }

    // A real signal in the middle of a long render: the old picture stays
    // and no temporary file is left.
    void anInterruptedRenderLeavesNothing_data() {
        QTest::addColumn<int>("signal");
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            QTest::newRow(strsignal(signal)) << signal;
    }
    void anInterruptedRenderLeavesNothing() {
        QFETCH(int, signal);
        QTemporaryDir folder;
        const QString document = folder.filePath("document.txt");
        QFile text(document);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(LongDocument());
        // Closing flushes the text to disk, so the program started below reads the whole document.
        text.close();
        const QString out = folder.filePath("out.bmp");
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These bytes are no picture at all, so anything the program writes over them is noticed
        // in the last comparison.
        old.write("the old picture");
        old.close();

        QProcess process;
        process.start(GLYPHORIA_RENDER_PROGRAM, {"--fonts", fixture_.FontsDirectory(), "--fit",
                                                 "--zoom", "5", "-o", out, document});
        // The process id used below is valid only once the process has started.
        QVERIFY(process.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // The signal has to arrive while the picture is being written; sent earlier, there would
        // be no temporary file to clean up. The loop looks again about every 5 ms and gives up
        // after 20 seconds.
        while (!WritesInto(process.processId(), folder.path()) && waited.elapsed() < 20000)
            QTest::qWait(5);
        // A process that has already ended, through an error or by finishing early, is reported
        // here with its own message instead of as a failed kill.
        QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
        // The loop also ends when time runs out, so the condition is asked once more.
        QVERIFY(WritesInto(process.processId(), folder.path()));
        QCOMPARE(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        QVERIFY(process.waitForFinished(30000));
        // QProcess reports CrashExit for a process ended by a signal. A program that caught the
        // signal and then called exit would give NormalExit and fail here.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(Entries(folder.path()), QStringList({"document.txt", "out.bmp"}));
        QCOMPARE(ReadAll(out), QByteArray("the old picture"));
    }

    // Out of disk while saving: one line that names the file and the reason.
    void aFullDiskWhileSaving_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("name");
        QTest::newRow("bmp") << QStringList{"--size", "400x300", "--zoom", "2"} << "out.bmp";
        QTest::newRow("bmp, fitted") << QStringList{"--fit", "--zoom", "10"} << "out.bmp";
        QTest::newRow("png") << QStringList{"--size", "400x300", "--zoom", "2"} << "out.png";
    }
    void aFullDiskWhileSaving() {
        QFETCH(QStringList, options);
        QFETCH(QString, name);
        QTemporaryDir scratch;
        const QString tiny = scratch.filePath("tiny");
        QVERIFY(QDir().mkpath(tiny));
        // Mounting needs privileges, so an ordinary user's run skips. The limit of 8k is 8192
        // bytes, and it binds this folder alone.
        if (::mount("tmpfs", QFile::encodeName(tiny).constData(), "tmpfs", 0, "size=8k") != 0)
            QSKIP("cannot mount a small file system here (needs root)");
        // Filled to the last byte: even the smallest picture finds no room.
        QFile filler(tiny + "/filler");
        // Unbuffered, so each write reaches the file system and reports its failure at once; a
        // buffer would accept bytes the disk has no room for.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // write returns the bytes taken, or -1 on failure, and either 0 or -1 ends the loop. With
        // pages of 4 KiB, 16 writes of 512 bytes fill the 8192 bytes and the next one fails.
        while (filler.write(QByteArray(512, 'x')) > 0) {
        }
        filler.close();
        const QString out = tiny + '/' + name;
        QProcess process;
        process.start(GLYPHORIA_RENDER_PROGRAM,
                      QStringList{"--fonts", fixture_.FontsDirectory()}
                          << options << QStringList{"-o", out, fixture_.DocumentPath()});
        // Only stored for now: a failing QVERIFY returns from the method at once and would leave
        // the file system mounted inside the temporary folder.
        const bool finished = process.waitForFinished(30000);
        // Must be read before unmounting, after which the path shows the empty folder underneath.
        const QStringList left = Entries(tiny);
        ::umount(QFile::encodeName(tiny).constData());
        QVERIFY(finished);
        QCOMPARE(process.exitCode(), 1);
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(err.startsWith(("glyphoria-render: " + out + ": ").toLocal8Bit()),
                 err.constData());
        QVERIFY2(err.endsWith(QByteArray(std::strerror(ENOSPC)) + "\n"), err.constData());
        QCOMPARE(err.count('\n'), 1);
        // Neither a partial picture under the final name nor a temporary file may remain beside
        // the filler.
        QCOMPARE(left, QStringList{"filler"});
    }
};

GLYPHORIA_REGISTER_TEST(OutputSafetyTest);
#include "OutputSafetyTest.moc"
