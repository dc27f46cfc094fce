// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#endif

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "CliFixture.h"
#include "TestRegistry.h"

using namespace glyphoria;
using namespace glyphoria::cli;

namespace {

struct Finished {
    int Code = -1;
    QByteArray Out;
    QByteArray Err;
};

// How the program is started: its path, and the folder it starts in.
struct Start {
    QString Program = QStringLiteral(GLYPHORIA_RENDER_PROGRAM);
    QString Folder;
};

Finished RunProgram(const QStringList& arguments, const QByteArray& input = {},
                    qint64 fileSizeLimit = 0, const Start& start = {}) {
    QProcess process;
    if (!start.Folder.isEmpty()) process.setWorkingDirectory(start.Folder);
#ifdef Q_OS_UNIX
    if (fileSizeLimit > 0) {
        // Writes beyond the limit fail as on a full disk (EFBIG instead of
        // the signal that would end the program).
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            signal(SIGXFSZ, SIG_IGN);
        });
    }
#else
    Q_UNUSED(fileSizeLimit);
#endif
    process.start(start.Program, arguments);
    if (!process.waitForStarted()) return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace

// glyphoria-render as scripts run it: the built program in its own process.
class RenderProcessTest : public QObject {
    Q_OBJECT

private:
    CliFixture fixture_;

private slots:
    void writesTheGoldenPicture() {
        const QString output = fixture_.Path("golden.bmp");
        const Finished run =
            RunProgram({"--fonts", fixture_.FontsDirectory(), "-o", output, "--zoom", "3", "--fore",
                        "FF8000", "-f", "beta", "--gaps", "h,w", fixture_.DocumentPath()});
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Code, 0);
        RenderSettings settings = CliFixture::StartSettings();
        settings.Zoom = 3;
        settings.ForeColor = RgbColour(0xFF, 0x80, 0);
        settings.CharGap = 3;
        QVERIFY(SamePixels(ReadPicture(output), fixture_.WindowPicture(2, settings)));
    }

    void readsStandardInput() {
        const QString output = fixture_.Path("piped.bmp");
        const Finished run = RunProgram({"--fonts", fixture_.FontsDirectory(), "-o", output},
                                        CliFixture::kDocumentBytes);
        QCOMPARE(run.Code, 0);
        QVERIFY(SamePixels(ReadPicture(output),
                           fixture_.WindowPicture(1, CliFixture::StartSettings())));
    }

    void fitsAtItsSize() {
        const QString output = fixture_.Path("fitted.bmp");
        QCOMPARE(RunProgram({"--fonts", fixture_.FontsDirectory(), "-o", output, "--fit",
                             fixture_.DocumentPath()})
                     .Code,
                 0);
        QCOMPARE(ReadPicture(output).Size(), QSize(21, 27));
    }

    void exitsWithOneOnFailure() {
        const QString output = fixture_.Path("never.bmp");
        const Finished run =
            RunProgram({"--fonts", fixture_.FontsDirectory(), "-o", output, "missing.txt"});
        QCOMPARE(run.Code, 1);
        QVERIFY2(run.Err.contains("missing.txt") && run.Err.count('\n') == 1, run.Err.constData());
        QVERIFY(!QFile::exists(output));
    }

    // A write that fails half-way (the disk full) leaves the old picture as
    // it was and no temporary file beside it, streamed or not.
    void aFailedWriteLeavesTheOldPicture_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("window picture, drawn whole") << QStringList();
        QTest::newRow("fitted picture, streamed") << QStringList{"--fit", "--zoom", "10"};
    }
    void aFailedWriteLeavesTheOldPicture() {
        QFETCH(QStringList, options);
#ifndef Q_OS_UNIX
        QSKIP("a file size limit is a Unix matter");
#endif
        QTemporaryDir folder;
        const QString output = folder.filePath("picture.bmp");
        {
            QFile old(output);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Both pictures are larger than 100 KB.
        const Finished run =
            RunProgram(QStringList{"--fonts", fixture_.FontsDirectory(), "-o", output} + options +
                           QStringList{fixture_.DocumentPath()},
                       {}, 100 * 1024);
        QCOMPARE(run.Code, 1);
        QVERIFY2(run.Err.contains(output.toUtf8()) && run.Err.count('\n') == 1,
                 run.Err.constData());
        QFile old(output);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"picture.bmp"});
    }

    void exitsWithTwoOnBadUsage() {
        const Finished run = RunProgram({"--zoom", "3"});
        QCOMPARE(run.Code, 2);
        QVERIFY2(run.Err.endsWith("Try 'glyphoria-render --help'\n"), run.Err.constData());
    }

    // The program started by its build path names itself as users type it.
    void helpAndVersionNameNoBuildPath() {
        const Finished help = RunProgram({"--help"});
        QCOMPARE(help.Code, 0);
        QVERIFY2(help.Out.startsWith("Usage: glyphoria-render [options]"), help.Out.constData());
        QVERIFY(!help.Out.contains(QByteArray(GLYPHORIA_RENDER_PROGRAM)));
        const Finished version = RunProgram({"--version"});
        QCOMPARE(version.Code, 0);
        QVERIFY(version.Out.startsWith("glyphoria-render "));
        QCOMPARE(version.Out.count('\n'), 1);
    }

    // A picture through a real pipe: the bytes a file would hold.
    void writesThePictureToAPipe() {
        const QString output = fixture_.Path("piped.png");
        const QStringList base{"--fonts", fixture_.FontsDirectory(), "--fit", "--transparent"};
        QCOMPARE(RunProgram(base + QStringList{"-o", output, fixture_.DocumentPath()}).Code, 0);
        const Finished piped = RunProgram(base + QStringList{"-o", "-", "--format", "png"},
                                          CliFixture::kDocumentBytes);
        QCOMPARE(piped.Code, 0);
        QCOMPARE(piped.Err, QByteArray());
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(piped.Out, file.readAll());
    }

    // A name that stands for the program's own standard output, a pipe here,
    // is standard output: the bytes "-o -" writes, BMP unless --format says.
    void writesToDevStdoutOnAPipe_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("format");
        QTest::newRow("/dev/stdout") << "/dev/stdout" << QStringList();
        QTest::newRow("/proc/self/fd/1, PNG")
            << "/proc/self/fd/1" << QStringList{"--format", "png"};
    }
    void writesToDevStdoutOnAPipe() {
        QFETCH(QString, name);
        QFETCH(QStringList, format);
        if (!QFileInfo::exists(name)) QSKIP("this system has no such name for standard output");
        const QStringList base =
            QStringList{"--fonts", fixture_.FontsDirectory(), "--fit", fixture_.DocumentPath()} +
            format;
        const Finished dash = RunProgram(base + QStringList{"-o", "-"});
        const Finished named = RunProgram(base + QStringList{"-o", name});
        QCOMPARE(named.Code, 0);
        QCOMPARE(named.Err, QByteArray());
        QVERIFY(named.Out.startsWith(format.isEmpty() ? "BM" : "\x89PNG"));
        QCOMPARE(named.Out, dash.Out);
        // Several pictures cannot all go there.
        const Finished several =
            RunProgram(base + QStringList{fixture_.DocumentPath(), "-o", name});
        QCOMPARE(several.Code, 2);
        QVERIFY2(several.Err.contains("standard output"), several.Err.constData());
    }

    void findsItsOwnFonts() {
        // The build puts the shipped fonts beside the program, as an installation does.
        const QString shipped = QStringLiteral(GLYPHORIA_SHIPPED_FONTS);
        if (!QDir(shipped).exists()) QSKIP("the shipped fonts are not built");
        const Finished own = RunProgram({"--list-fonts"});
        const Finished named = RunProgram({"--list-fonts", "--fonts", shipped});
        QCOMPARE(own.Code, 0);
        QVERIFY(!own.Out.isEmpty());
        QCOMPARE(own.Out, named.Out);
    }

    // The fonts beside the program are found however it was started: by a
    // path from another folder, or through a link elsewhere (the folder is
    // the program's own, links resolved).
    void findsItsOwnFontsHoweverStarted_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("by a relative path") << "relative";
        QTest::newRow("through a link") << "link";
        QTest::newRow("through a relative link") << "relative link";
    }
    void findsItsOwnFontsHoweverStarted() {
#ifndef Q_OS_UNIX
        QSKIP("links to programs are a Unix matter");
#endif
        QFETCH(QString, how);
        const QString shipped = QStringLiteral(GLYPHORIA_SHIPPED_FONTS);
        if (!QDir(shipped).exists()) QSKIP("the shipped fonts are not built");
        const QString program = QStringLiteral(GLYPHORIA_RENDER_PROGRAM);
        const QString elsewhere = fixture_.Path("elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        const QString link = elsewhere + "/glyphoria-render";
        QFile::remove(link);
        Start start{program, elsewhere};
        if (how == "relative") start.Program = QDir(elsewhere).relativeFilePath(program);
        if (how.contains("link")) {
            QVERIFY(QFile::link(program, link));
            start.Program = how == "link" ? link : QStringLiteral("./glyphoria-render");
        }
        const Finished started = RunProgram({"--list-fonts"}, {}, 0, start);
        const Finished named = RunProgram({"--list-fonts", "--fonts", shipped});
        QCOMPARE(started.Err, QByteArray());
        QCOMPARE(started.Code, 0);
        QVERIFY(!started.Out.isEmpty());
        QCOMPARE(started.Out, named.Out);
    }
};

GLYPHORIA_REGISTER_TEST(RenderProcessTest);
#include "RenderProcessTest.moc"
