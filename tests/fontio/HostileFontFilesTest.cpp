// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// glyphoria-font against files and folders made to hurt it, run as its own
// process within 400 MB of address space: a font of a few hundred kilobytes
// must cost no more than a few hundred megabytes, and no run may write or
// delete anything outside the folder it was asked to write.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "FontioFixtures.h"
#include "TestFiles.h"
#include "TestRegistry.h"

namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

constexpr rlim_t kAddressSpace = rlim_t(400) << 20;

// AddressSanitizer reserves terabytes of address space for its shadow memory,
// so a program built with it cannot start within any such limit: there the
// runs are checked for what they do, and the plain build checks their bounds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

struct Finished {
    int Exit = -1;  // -1: ended by a signal, or did not run
    QByteArray Err;
};

// Runs glyphoria-font with arguments given as the bytes the system passes
// (QProcess would make text of them), in `folder`, within kAddressSpace
// (where kLimitAddressSpace).
// A file size limit makes writes beyond it fail as on a full disk.
Finished RunFontTool(const std::vector<QByteArray>& arguments, const QString& folder,
                     rlim_t fileSizeLimit = RLIM_INFINITY) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        const rlimit limit{kAddressSpace, kAddressSpace};
        if (kLimitAddressSpace) ::setrlimit(RLIMIT_AS, &limit);
        const rlimit fileSize{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::signal(SIGXFSZ, SIG_IGN);
        if (::chdir(QFile::encodeName(folder).constData()) != 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(GLYPHORIA_FONT_PROGRAM)};
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.data()));
        argv.push_back(nullptr);
        ::execv(GLYPHORIA_FONT_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    Finished finished;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        finished.Err.append(buffer, got);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) finished.Exit = WEXITSTATUS(status);
    return finished;
}

QStringList Entries(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QByteArray LineFeeds(qsizetype count) {
    return FontioFixtures::Gzip("STARTFONT 2.1\n" + QByteArray(count, '\n'));
}

// A million glyphs of no pixels, each of a code point of its own.
QByteArray MillionEmptyGlyphs() {
    QByteArray text =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 1 1 0 0\nSTARTPROPERTIES 2\n"
        "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n";
    for (int i = 0; i < 1000000; ++i) {
        const int code = 0x4E00 + i < 0xD800 ? 0x4E00 + i : 0xE000 + i;
        text += "STARTCHAR g\nENCODING " + QByteArray::number(code) +
                "\nBBX 0 0 0 0\nBITMAP\nENDCHAR\n";
    }
    return FontioFixtures::Gzip(text + "ENDFONT\n");
}

// 40 pages of one 8192 x 8192 picture of one bit a pixel (a few kilobytes).
void WriteManyPageFont(const QString& folder) {
    QImage page(8192, 8192, QImage::Format_Mono);
    page.setColorTable({0xFF000000u, 0xFFFFFFFFu});
    page.fill(0);
    page.save(folder + "/page.png");
    QByteArray text = "info face=\"x\" size=8\ncommon lineHeight=8 base=7 pages=40\n";
    for (int i = 0; i < 40; ++i)
        text += "page id=" + QByteArray::number(i) + " file=\"page.png\"\n";
    for (int i = 0; i < 120; ++i) {
        text += "char id=" + QByteArray::number(0x41 + i) + " x=" + QByteArray::number(i % 3 * 8) +
                " y=0 width=8 height=8 xadvance=8 page=" + QByteArray::number(i / 3) + "\n";
    }
    glyphoria::WriteFile(folder + "/pages.fnt", text);
}

}  // namespace

class HostileFontFilesTest : public QObject {
    Q_OBJECT

private slots:
    void readsHostileFontsInBoundedMemory_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QByteArray>("message");
        // Read in place: no list of 60 million empty lines.
        QTest::newRow("gzipped line feeds") << "lf60" << 1
                                            << QByteArray(
                                                   "line 62914561: the file ends before "
                                                   "ENDFONT");
        QTest::newRow("gzipped line feeds beyond the limit")
            << "lf100" << 1 << QByteArray("inflates to more than 64 MB");
        QTest::newRow("a million empty glyphs") << "empty" << 0 << QByteArray();
        QTest::newRow("40 pages of one large picture") << "pages" << 0 << QByteArray();
        QTest::newRow("a small font") << "tiny" << 0 << QByteArray();
    }
    void readsHostileFontsInBoundedMemory() {
        QFETCH(QString, kind);
        QFETCH(int, exit);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        QString input = dir.filePath("in.bdf.gz");
        if (kind == "lf60") glyphoria::WriteFile(input, LineFeeds(qsizetype(60) << 20));
        if (kind == "lf100") glyphoria::WriteFile(input, LineFeeds(qsizetype(100) << 20));
        if (kind == "empty") glyphoria::WriteFile(input, MillionEmptyGlyphs());
        if (kind == "tiny") glyphoria::WriteFile(input, FontioFixtures::TinyBdf());
        if (kind == "pages") {
            WriteManyPageFont(dir.path());
            input = dir.filePath("pages.fnt");
        }
        const Finished run = RunFontTool(
            {"import", QFile::encodeName(input), "--to", "fonts", "--name", "F"}, dir.path());
        QVERIFY2(run.Exit == exit, run.Err.constData());
        QVERIFY2(run.Err.contains(message), run.Err.constData());
        QCOMPARE(run.Err.count('\n'), exit == 0 ? 0 : 1);
        // Made whole, or not at all.
        QCOMPARE(Entries(dir.filePath("fonts")), exit == 0 ? QStringList{"F"} : QStringList());
    }

    // A chart of a million cells is drawn in bands: checked before it is
    // drawn, and never whole in memory.
    void chartsAMillionCellsInBands() {
        QTemporaryDir dir;
        glyphoria::WriteFile(dir.filePath("in.bdf.gz"), MillionEmptyGlyphs());
        QCOMPARE(
            RunFontTool({"import", "in.bdf.gz", "--to", "fonts", "--name", "M"}, dir.path()).Exit,
            0);
        const Finished run =
            RunFontTool({"chart", "M", "--fonts", "fonts", "-o", "chart.png"}, dir.path());
        QVERIFY2(run.Exit == 0, run.Err.constData());
        QFile chart(dir.filePath("chart.png"));
        QVERIFY(chart.open(QIODevice::ReadOnly));
        const QByteArray head = chart.read(24);
        // 62,500 rows of cells, 17 pixels each: 1 + 7 captions + 1 + 3 x 3 padding.
        QCOMPARE(head.mid(16, 8), QByteArray::fromHex("00000290"
                                                      "00103664"));
    }

    // A write that fails (here beyond a file size limit, as on a full disk)
    // names the file as it would have been called and the system's reason,
    // and leaves nothing in the fonts folder.
    void aFailedWriteNamesTheFileAndLeavesNothing() {
        QTemporaryDir dir;
        glyphoria::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf());
        QVERIFY(QDir().mkpath(dir.filePath("fonts")));
        const Finished run =
            RunFontTool({"import", "in.bdf", "--to", "fonts", "--name", "F"}, dir.path(), 100);
        QCOMPARE(run.Exit, 1);
        QCOMPARE(run.Err,
                 "glyphoria-font: fonts/F/font.bmp: " + QByteArray(std::strerror(EFBIG)) + "\n");
        QCOMPARE(Entries(dir.filePath("fonts")), QStringList());
    }

    // --force replaces a font folder that is a link by a folder of its own;
    // the folder the link pointed at, kept elsewhere, stays whole.
    void replacesALinkedFontFolderWithoutTouchingItsTarget() {
        QTemporaryDir dir;
        glyphoria::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf());
        QVERIFY(QDir().mkpath(dir.filePath("kept/F")));
        QVERIFY(glyphoria::WriteFile(dir.filePath("kept/F/font.dat"), "the font kept elsewhere"));
        QVERIFY(QDir().mkpath(dir.filePath("fonts")));
        QVERIFY(QFile::link(dir.filePath("kept/F"), dir.filePath("fonts/F")));
        const Finished run = RunFontTool(
            {"import", "in.bdf", "--to", "fonts", "--name", "F", "--force"}, dir.path());
        QVERIFY2(run.Exit == 0, run.Err.constData());
        QVERIFY(!QFileInfo(dir.filePath("fonts/F")).isSymLink());
        QCOMPARE(Entries(dir.filePath("fonts")), QStringList{"F"});
        const QStringList made = Entries(dir.filePath("fonts/F"));
        QVERIFY(made.contains("font.bmp") && made.contains("font.dat"));
        QCOMPARE(glyphoria::ReadFile(dir.filePath("kept/F/font.dat")), "the font kept elsewhere");
    }

    // As root, a link another user planted in a shared folder (sticky and
    // writable by all) is not followed to write the font at its target.
    void refusesAnotherUsersLinkInASharedFolder() {
        if (::geteuid() != 0) QSKIP("needs root, to plant a link of another user");
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) QSKIP("no user \"nobody\" to own the link");
        QTemporaryDir dir;
        glyphoria::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf());
        QVERIFY(QDir().mkpath(dir.filePath("shared")));
        QVERIFY(QDir().mkpath(dir.filePath("victim")));
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("shared")).constData(), 01777), 0);
        QVERIFY(QFile::link(dir.filePath("victim"), dir.filePath("shared/d")));
        QCOMPARE(::lchown(QFile::encodeName(dir.filePath("shared/d")).constData(), nobody->pw_uid,
                          nobody->pw_gid),
                 0);
        const Finished run = RunFontTool({"import", "in.bdf", "--to", "shared/d"}, dir.path());
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains("belongs to someone else"), run.Err.constData());
        QCOMPARE(Entries(dir.filePath("victim")), QStringList());
    }

    // A name in Latin-1, no UTF-8: the file named is the file read, and the
    // file written is the one named.
    void takesArgumentsThatAreNoUtf8AsTheirBytes() {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        QVERIFY(glyphoria::WriteRaw(folder + "/caf\xe9.bdf", FontioFixtures::TinyBdf()));
        const Finished imported =
            RunFontTool({"import", "caf\xe9.bdf", "--to", "fonts", "--name", "T"}, dir.path());
        QVERIFY2(imported.Exit == 0, imported.Err.constData());
        const Finished charted =
            RunFontTool({"chart", "T", "--fonts", "fonts", "-o", "out\xe9.png"}, dir.path());
        QVERIFY2(charted.Exit == 0, charted.Err.constData());
        struct stat status {};
        QCOMPARE(::stat((folder + "/out\xe9.png").constData(), &status), 0);
        QCOMPARE(::stat((folder + "/out\xef\xbf\xbd.png").constData(), &status), -1);
        // Names Qt cannot remove by.
        ::unlink((folder + "/out\xe9.png").constData());
        ::unlink((folder + "/caf\xe9.bdf").constData());
    }

    // Faults of the usage end with 2, files that cannot be read with 1, and
    // "-" never makes a file of that name.
    void tellsUsageFromFailure_data() {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("chart to standard output")
            << QList<QByteArray>{"chart", "T", "--fonts", "fonts", "-o", "-"} << 2
            << QByteArray("-o -: the font tools write files only");
        QTest::newRow("BDF to standard output")
            << QList<QByteArray>{"export", "T", "--fonts", "fonts", "--bdf", "-"} << 2
            << QByteArray("--bdf -: the font tools write files only");
        QTest::newRow("missing characters file")
            << QList<QByteArray>{"import-sheet", "sheet.png", "--cell", "2x2",
                                 "--chars-file", "none.txt",  "--to",   "fonts"}
            << 1 << QByteArray("none.txt: file not found");
        QTest::newRow("a folder as the sheet")
            << QList<QByteArray>{"import-sheet", "fonts", "--cell", "2x2", "--to", "out"} << 1
            << QByteArray("fonts: is a folder, not a file");
        QTest::newRow("terminal escapes in a name, shown escaped")
            << QList<QByteArray>{"import", "no\x1b[2J\x07.bdf", "--to", "fonts"} << 1
            << QByteArray("no\\x1b[2J\\x07.bdf: file not found");
        QTest::newRow("BDF to a device")
            << QList<QByteArray>{"export", "T", "--fonts", "fonts", "--bdf", "/dev/null", "--force"}
            << 1
            << QByteArray("/dev/null: not a regular file; files are written only as regular files");
    }
    void tellsUsageFromFailure() {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(int, exit);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        glyphoria::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf());
        QCOMPARE(RunFontTool({"import", "in.bdf", "--to", "fonts", "--name", "T"}, dir.path()).Exit,
                 0);
        const QStringList before = Entries(dir.path());
        const Finished run =
            RunFontTool(std::vector<QByteArray>(arguments.begin(), arguments.end()), dir.path());
        QCOMPARE(run.Exit, exit);
        QVERIFY2(run.Err.contains(message), run.Err.constData());
        QCOMPARE(run.Err.count('\n'), 1);
        QCOMPARE(Entries(dir.path()), before);
    }
};

GLYPHORIA_REGISTER_TEST(HostileFontFilesTest);
#include "HostileFontFilesTest.moc"
