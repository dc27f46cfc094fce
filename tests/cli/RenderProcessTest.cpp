// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <clocale>
#include <cstring>

#include <signal.h>
#include <sys/resource.h>
#endif

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "CliFixture.h"
#include "TestRegistry.h"

using namespace glyphoria;
using namespace glyphoria::cli;

namespace {

// The result of one run of the built program. Code stays -1 when the program did not start, did
// not end in time or crashed, so it can never match the 0, 1 or 2 that the tests expect.
struct Finished {
    int Code = -1;
    QByteArray Out;
    QByteArray Err;
};

// How the program is started: its path, the folder it starts in, and what
// its environment holds beside this process's own.
struct Start {
    QString Program = QStringLiteral(GLYPHORIA_RENDER_PROGRAM);
    QString Folder;
    std::optional<QProcessEnvironment> Environment;
};

Finished RunProgram(const QStringList& arguments, const QByteArray& input = {},
                    qint64 fileSizeLimit = 0, const Start& start = {}) {
    QProcess process;
    if (!start.Folder.isEmpty()) process.setWorkingDirectory(start.Folder);
    if (start.Environment) process.setProcessEnvironment(*start.Environment);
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
        // Only three settings are changed. The w of --gaps is beta's cell width, 3; the h is its
        // height, also 3, which is the default line gap already (fitted lines are 6 apart with
        // cells 3 high).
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
        // The message names the missing document in a single line, as scripts expect on the error
        // stream.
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
        // A fresh folder, so that the listing at the end can demand exactly one entry.
        QTemporaryDir folder;
        const QString output = folder.filePath("picture.bmp");
        {
            // The scope closes the old picture before the program tries to replace it.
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
        // The old content survives only if the new picture is completed elsewhere before it takes
        // over the name.
        QCOMPARE(old.readAll(), QByteArray("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"picture.bmp"});
    }

    void exitsWithTwoOnBadUsage() {
        // The zoom is valid; what makes this bad usage is that no output is given.
        const Finished run = RunProgram({"--zoom", "3"});
        QCOMPARE(run.Code, 2);
        QVERIFY2(run.Err.endsWith("Try 'glyphoria-render --help'\n"), run.Err.constData());
    }

    // The program started by its build path names itself as users type it.
    void helpAndVersionNameNoBuildPath() {
        const Finished help = RunProgram({"--help"});
        QCOMPARE(help.Code, 0);
        QVERIFY2(help.Out.startsWith("Usage: glyphoria-render [options]"), help.Out.constData());
        // The program was started by exactly this path, so it would appear here if the help text
        // were built from the start command.
        QVERIFY(!help.Out.contains(QByteArray(GLYPHORIA_RENDER_PROGRAM)));
        const Finished version = RunProgram({"--version"});
        QCOMPARE(version.Code, 0);
        QVERIFY(version.Out.startsWith("glyphoria-render "));
        QCOMPARE(version.Out.count('\n'), 1);
    }

    // A picture through a real pipe: the bytes a file would hold.
    void writesThePictureToAPipe() {
        const QString output = fixture_.Path("piped.png");
        // Both runs share these options, so the only differences are where the document comes from
        // and where the picture goes.
        const QStringList base{"--fonts", fixture_.FontsDirectory(), "--fit", "--transparent"};
        QCOMPARE(RunProgram(base + QStringList{"-o", output, fixture_.DocumentPath()}).Code, 0);
        // A dash as output has no extension to choose a format by, so --format png is given.
        const Finished piped = RunProgram(base + QStringList{"-o", "-", "--format", "png"},
                                          CliFixture::kDocumentBytes);
        QCOMPARE(piped.Code, 0);
        // Messages must not mix with the picture, and a clean run has none on the error stream
        // either.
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
        // Each line of the list ends with the fonts folder, so equal output means the same fonts
        // from the same place, found without --fonts.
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
        Start start{program, elsewhere, std::nullopt};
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

    // Every argument reaches the program: none is taken away as a switch of
    // Qt's own (its application object took -qmljsdebugger and its value,
    // so that a text of that form was lost and the option went unnoticed).
    void argumentsReachTheProgramWhole_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::newRow("a text of that form") << QStringList{"--text", "-qmljsdebugger=port:1"} << 0;
        QTest::newRow("the switch before an option")
            << QStringList{"-qmljsdebugger", "--text", "ab"} << 2;
        QTest::newRow("the switch itself")
            << QStringList{"--text", "ab", "-qmljsdebugger=port:1"} << 2;
    }
    void argumentsReachTheProgramWhole() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        const QString output = fixture_.Path("whole.png");
        QFile::remove(output);
        const Finished run =
            RunProgram(QStringList{"--fonts", fixture_.FontsDirectory(), "-o", output} + arguments);
        QCOMPARE(run.Code, code);
        QCOMPARE(QFileInfo::exists(output), code == 0);
    }

    // The system's reasons for failures are in the language the environment
    // names, as the C library reads it (LC_ALL, then the category, then LANG),
    // with a Russian locale made for the test by localedef.
    void failuresInTheUsersLanguage_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("russian");
        QTest::newRow("LANG") << QStringList{"LANG=ru_RU.UTF-8"} << true;
        QTest::newRow("LANG of the C locale") << QStringList{"LANG=C.UTF-8"} << false;
        QTest::newRow("nothing named") << QStringList{} << false;
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"} << true;
        QTest::newRow("LC_ALL over LANG") << QStringList{"LC_ALL=C", "LANG=ru_RU.UTF-8"} << false;
        QTest::newRow("LC_ALL over LC_MESSAGES")
            << QStringList{"LC_ALL=ru_RU.UTF-8", "LC_MESSAGES=C"} << true;
        QTest::newRow("an empty LC_ALL counts as unset")
            << QStringList{"LC_ALL=", "LANG=ru_RU.UTF-8"} << true;
        QTest::newRow("only the characters Russian")
            << QStringList{"LANG=C", "LC_CTYPE=ru_RU.UTF-8"} << false;
    }
    void failuresInTheUsersLanguage() {
#ifdef Q_OS_UNIX
        QFETCH(QStringList, environment);
        QFETCH(bool, russian);
        const QString locales = RussianLocale();
        if (locales.isEmpty()) QSKIP("localedef cannot make ru_RU.UTF-8 (Debian: locales)");
        const QByteArray english = std::strerror(ENOENT);
        const QByteArray inRussian = RussianReason(locales, ENOENT);
        if (inRussian == english) QSKIP("the C library has no Russian messages (libc-l10n)");
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const QString& name : variables.keys()) {
            if (name.startsWith("LC_") || name == "LANG" || name == "LANGUAGE")
                variables.remove(name);
        }
        variables.insert("LOCPATH", locales);
        for (const QString& entry : environment)
            variables.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        const QString output = fixture_.Path("no such folder/x.png");
        const Finished run =
            RunProgram({"--fonts", fixture_.FontsDirectory(), "--text", "ab", "-o", output}, {}, 0,
                       Start{QStringLiteral(GLYPHORIA_RENDER_PROGRAM), {}, variables});
        QCOMPARE(run.Code, 1);
        QCOMPARE(run.Err, "glyphoria-render: " + output.toUtf8() + ": " +
                              (russian ? inRussian : english) + "\n");
#else
        QSKIP("the C library's locales are a Unix matter");
#endif
    }

private:
#ifdef Q_OS_UNIX
    // A folder holding ru_RU.UTF-8 for LOCPATH, made once; empty where
    // localedef cannot make it.
    QString RussianLocale() {
        const QString folder = fixture_.Path("locales");
        if (QFileInfo::exists(folder + "/ru_RU.UTF-8/LC_MESSAGES")) return folder;
        QDir().mkpath(folder);
        QProcess localedef;
        localedef.start("localedef", {"-i", "ru_RU", "-f", "UTF-8", folder + "/ru_RU.UTF-8"});
        if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0) return {};
        return folder;
    }

    // The C library's reason for `error` in that Russian locale, this
    // process's locale set for the moment (newlocale would leak the path).
    static QByteArray RussianReason(const QString& locales, int error) {
        const QByteArray savedPath = qgetenv("LOCPATH");
        const QByteArray savedLocale = std::setlocale(LC_ALL, nullptr);
        qputenv("LOCPATH", locales.toLocal8Bit());
        QByteArray reason = std::strerror(error);
        if (std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr) reason = std::strerror(error);
        std::setlocale(LC_ALL, savedLocale.constData());
        savedPath.isNull() ? qunsetenv("LOCPATH") : qputenv("LOCPATH", savedPath);
        return reason;
    }
#endif
};

// The class is declared in a source file, so the moc output has to be included in this same file,
// after the class.
GLYPHORIA_REGISTER_TEST(RenderProcessTest);
#include "RenderProcessTest.moc"
