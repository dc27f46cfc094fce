// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"
#include "TestRegistry.h"
#include "files/OutputFile.h"

using namespace glyphoria;
// Needed for the "temporary" columns: QTest stores and fetches a column's values by their
// metatype.
Q_DECLARE_METATYPE(PendingFile::Temporary)

namespace {

// Differs from every old content the tests write, so a comparison tells whether a file was
// replaced. Its bytes are compared and not decoded, so they need not form a real bitmap.
const QByteArray kPicture = "BM the new picture";

// One level only, hidden names included, so a forgotten temporary file shows up. QDir::System adds
// pipes and dangling links. The names come sorted, which lets two listings be compared directly.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Describes the name itself, so a link is reported as a link. For a missing name the status stays
// zeroed, which reads as mode 0 and owner 0.
struct stat StatusOf(const QString& path) {
    struct stat status {};
    ::lstat(Native(path).constData(), &status);
    return status;
}

// Keeps the set-id and sticky bits beside the nine rights bits, so a 04755 that survived would not
// pass for 0755.
int ModeOf(const QString& path) { return static_cast<int>(StatusOf(path).st_mode & 07777); }

bool IsSuperUser() { return ::geteuid() == 0; }

// Without an entry for the name, 65534 is used; chown takes a number that no account has.
uid_t Nobody() {
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : 65534;
}

// Opens, writes and commits, changing what the names stand for in between.
[[nodiscard]] std::optional<Failure> SaveWith(
    const QString& path, const std::function<void()>& meanwhile,
    PendingFile::Temporary temporary = PendingFile::Temporary::Unnamed) {
    // The callback runs after the bytes are written and before Commit, which is the window where a
    // name can change under a run. If Open or the write fails, the callback does not run.
    OutputFile file(path, temporary);
    if (auto failure = file.Open()) return failure;
    // A short write gets the code -1 and a text of its own, so that a test which expects a refusal
    // by Commit does not mistake it for one.
    if (file.Device().write(kPicture) != kPicture.size()) return Failure{-1, "write failed"};
    meanwhile();
    return file.Commit();
}

[[nodiscard]] std::optional<Failure> Save(
    const QString& path, PendingFile::Temporary temporary = PendingFile::Temporary::Unnamed) {
    // The same path with nothing happening in between, so plain saves and disturbed ones go
    // through identical steps.
    return SaveWith(
        path, [] {}, temporary);
}

// Sends the standard error stream to a file for a while, to see what a
// library prints there.
class StandardErrorCapture {
public:
    // Redirects descriptor 2 and not just the C stream, so that text written straight to the
    // descriptor is caught as well. The flush comes first, to send what is already buffered to the
    // real stream and keep it out of the file.
    explicit StandardErrorCapture(const QString& path) : path_(path) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int file = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
    }
    // Call it once, when the watched code is done: it gives the real stream back, closes the saved
    // descriptor and returns what was printed.
    QByteArray Finish() {
        // Has to come before the switch back; text still buffered would otherwise go to the real
        // stream and be missing from the result.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        return ReadFile(path_);
    }

private:
    QString path_;
    // A duplicate of the real descriptor 2, held from the constructor until Finish.
    int saved_ = -1;
};

}  // namespace

// Each test works in a temporary folder of its own. A failed QVERIFY or QCOMPARE returns from the
// test at once, so tests that change state of the whole process, such as the umask, a limit or a
// signal's handler, put it back before they check the results.
class OutputFileTest : public QObject {
    Q_OBJECT

private slots:
    // What the name stood for at Open is what Commit replaces; whatever took
    // its place meanwhile is left alone.
    void changesDuringTheRun_data() {
        QTest::addColumn<QString>("before");  // what out.bmp is at Open
        QTest::addColumn<QString>("during");  // what happens to it before Commit
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("pictureIn");  // the file that holds the picture after
        // An empty last column means that no file may hold the picture, as the save is refused.
        QTest::newRow("file swapped for a link to another file") << "file"
                                                                 << "link to victim" << true << "";
        QTest::newRow("file swapped for another file") << "file"
                                                       << "new file" << true << "";
        QTest::newRow("free name taken by a link") << "none"
                                                   << "link to victim" << true << "";
        QTest::newRow("free name taken by a file") << "none"
                                                   << "new file" << true << "";
        // The link is resolved at Open: out.bmp led to "a" then, so "a" gets the picture, although
        // out.bmp leads to victim by the time of Commit.
        QTest::newRow("link turned to another file") << "link to a"
                                                     << "link to victim" << false << "a";
        // A name that has become free has nothing in it to protect, so Commit still makes the
        // file.
        QTest::newRow("file removed") << "file"
                                      << "remove" << false << "out.bmp";
        QTest::newRow("nothing changes") << "file"
                                         << "" << false << "out.bmp";
        QTest::newRow("nothing changes, free name") << "none"
                                                    << "" << false << "out.bmp";
    }
    void changesDuringTheRun() {
        QFETCH(QString, before);
        QFETCH(QString, during);
        QFETCH(bool, refused);
        QFETCH(QString, pictureIn);
        QTemporaryDir folder;
        const QString out = folder.filePath("out.bmp");
        const QString victim = folder.filePath("victim");
        QVERIFY(WriteFile(victim, "someone's file"));
        QVERIFY(WriteFile(folder.filePath("a"), "the old a"));
        if (before == "file") QVERIFY(WriteFile(out, "the old picture"));
        if (before == "link to a") QVERIFY(QFile::link("a", out));

        // Removing the name comes first for each change, and "remove" needs no more than that.
        // QFile::remove takes away a link and not its target, so "a" outlives the turning of the
        // link.
        const auto failure = SaveWith(out, [&] {
            if (during.isEmpty()) return;
            QFile::remove(out);
            if (during == "link to victim") QFile::link("victim", out);
            if (during == "new file") WriteFile(out, "a file made meanwhile");
        });

        QCOMPARE(bool(failure), refused);
        if (failure) {
            // The text starts with the name as the caller gave it, followed by a colon and the
            // reason.
            QVERIFY2(failure->Description.startsWith(out + ": "), qPrintable(failure->Description));
            QVERIFY2(failure->Description.contains("another file"),
                     qPrintable(failure->Description));
            QCOMPARE(failure->Code, int(kPermissionDenied));
        }
        QCOMPARE(ReadFile(victim), QByteArray("someone's file"));
        // Whatever took the name meanwhile must still be there with its own contents, whether the
        // save was refused or not.
        if (during == "new file") QCOMPARE(ReadFile(out), QByteArray("a file made meanwhile"));
        if (during == "link to victim") QVERIFY(QFileInfo(out).isSymLink());
        if (!pictureIn.isEmpty()) QCOMPARE(ReadFile(folder.filePath(pictureIn)), kPicture);
        if (pictureIn != "a") QCOMPARE(ReadFile(folder.filePath("a")), QByteArray("the old a"));
        // Only hidden names are looked for, as a leftover temporary would have one; the visible
        // files differ from row to row.
        QCOMPARE(Entries(folder.path()).filter(QRegularExpression("^\\.")), QStringList());
    }

    // Through links that lead to no file yet, the file at their end is made
    // and every link stays a link.
    void danglingLinksLeadToTheNewFile_data() {
        QTest::addColumn<QStringList>("links");  // "name>target", made in this order
        QTest::addColumn<QString>("made");
        QTest::newRow("one link") << QStringList{"out.bmp>final.bmp"} << "final.bmp";
        QTest::newRow("a chain of two")
            << QStringList{"middle.bmp>final.bmp", "out.bmp>middle.bmp"} << "final.bmp";
        // The folder "sub" exists, so the way down, up and down again can be walked and ends at
        // sub/final.bmp.
        QTest::newRow("into a subfolder")
            << QStringList{"out.bmp>sub/../sub/final.bmp"} << "sub/final.bmp";
        QTest::newRow("through a linked folder")
            << QStringList{"there>sub", "out.bmp>there/final.bmp"} << "sub/final.bmp";
        // "@" stands for the temporary folder, whose path is known only when the test runs.
        QTest::newRow("absolute") << QStringList{"out.bmp>@/sub/final.bmp"} << "sub/final.bmp";
    }
    void danglingLinksLeadToTheNewFile() {
        QFETCH(QStringList, links);
        QFETCH(QString, made);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("sub"));
        QStringList names;
        // The last part of each row's chain is always out.bmp, the name saved to below; the links
        // before it are what it leads through.
        for (const QString& link : links) {
            const QStringList parts = link.split('>');
            QString target = parts[1];
            target.replace('@', folder.path());
            QVERIFY(QFile::link(target, folder.filePath(parts[0])));
            names << parts[0];
        }
        QVERIFY(!Save(folder.filePath("out.bmp")));
        // Each link must outlive the save; a rename onto out.bmp itself would have put a plain
        // file in its place.
        for (const QString& name : names) QVERIFY(QFileInfo(folder.filePath(name)).isSymLink());
        QCOMPARE(ReadFile(folder.filePath(made)), kPicture);
        QVERIFY(!QFileInfo(folder.filePath(made)).isSymLink());
    }

    // Names that stand for no regular file are refused, through links too,
    // and what they stand for stays as it was.
    void namesOfNoRegularFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a link to a pipe") << "to-pipe";
        QTest::newRow("a folder") << "sub";
        QTest::newRow("a link to a folder") << "to-sub";
        // Here "missing" does not exist, and the slash alone makes it a folder's name, so no file
        // called "missing" may appear.
        QTest::newRow("a folder's name with a slash") << "missing/";
        QTest::newRow("a link in a loop") << "loop";
        QTest::newRow("a missing folder") << "missing/out.bmp";
        QTest::newRow("a file taken for a folder") << "plain/out.bmp";
    }
    void namesOfNoRegularFile() {
        QFETCH(QString, name);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("sub"));
        // The pipe has no reader, so code that opened it for writing in the ordinary blocking way
        // would hang here and not fail.
        QCOMPARE(::mkfifo(Native(folder.filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link("pipe", folder.filePath("to-pipe")));
        QVERIFY(QFile::link("sub", folder.filePath("to-sub")));
        // The link names itself, so following it never comes to an end.
        QVERIFY(QFile::link("loop", folder.filePath("loop")));
        QVERIFY(WriteFile(folder.filePath("plain"), "plain"));
        const QStringList before = Entries(folder.path());

        const auto failure = Save(folder.filePath(name));
        QVERIFY(failure);
        QVERIFY2(failure->Description.startsWith(folder.filePath(name) + ": "),
                 qPrintable(failure->Description));
        // The same names as before mean that neither a temporary file nor a "missing" folder was
        // left by the refused save.
        QCOMPARE(Entries(folder.path()), before);
        // The pipe must still be a pipe: a rename over it would keep the name in the listing and
        // change only its kind.
        QVERIFY(S_ISFIFO(StatusOf(folder.filePath("pipe")).st_mode));
        QCOMPARE(Entries(folder.filePath("sub")), QStringList());
    }

    // In a folder that is sticky and writable by all, a link is followed only
    // when it is the caller's or the folder owner's.
    void linksInASharedFolder_data() {
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<bool>("folderIsNobodys");
        QTest::addColumn<bool>("linkIsNobodys");
        QTest::addColumn<bool>("followed");
        QTest::newRow("someone else's link") << true << false << true << false;
        QTest::newRow("the caller's link") << true << false << false << true;
        QTest::newRow("the folder owner's link") << true << true << true << true;
        // Without the sticky bit the rule does not apply, so the same foreign link that the first
        // row refuses is followed.
        QTest::newRow("someone else's link, folder not sticky") << false << false << true << true;
    }
    void linksInASharedFolder() {
        QFETCH(bool, sticky);
        QFETCH(bool, folderIsNobodys);
        QFETCH(bool, linkIsNobodys);
        QFETCH(bool, followed);
        if (!IsSuperUser()) QSKIP("needs root: only root can give a link to another user");
        // The shared folder lies one level down, so its mode and owner can be changed without
        // touching the temporary folder itself.
        QTemporaryDir top;
        const QString shared = top.filePath("shared");
        QVERIFY(QDir(top.path()).mkdir("shared"));
        // Set with chmod because the mode that mkdir gives is cut by the umask: under 022, 0777
        // would come out as 0755 and the folder would not be writable by all.
        QCOMPARE(::chmod(Native(shared).constData(), sticky ? 01777 : 0777), 0);
        // An id of -1 leaves the group as it is.
        if (folderIsNobodys) QCOMPARE(::chown(Native(shared).constData(), Nobody(), -1), 0);
        const QString victim = top.filePath("victim");
        QVERIFY(WriteFile(victim, "root's file"));
        const QString link = shared + "/out.bmp";
        QVERIFY(QFile::link(victim, link));
        // lchown changes the link's own owner; chown would follow it and give the victim away.
        if (linkIsNobodys) QCOMPARE(::lchown(Native(link).constData(), Nobody(), -1), 0);

        const auto failure = Save(link);
        QCOMPARE(!failure, followed);
        // When followed, the picture lands in the victim at the link's end; when refused, the
        // victim keeps its contents. The link stays a link either way.
        QCOMPARE(ReadFile(victim), followed ? kPicture : QByteArray("root's file"));
        QVERIFY(QFileInfo(link).isSymLink());
        if (failure) {
            QVERIFY2(failure->Description.contains("belongs to someone else"),
                     qPrintable(failure->Description));
        }
    }

    void newFilesHonourTheUmask_data() {
        QTest::addColumn<int>("umask");
        QTest::addColumn<PendingFile::Temporary>("temporary");
        // Octal masks that cut different rights, so a fixed mode could not satisfy all the rows.
        for (const int mask : {022, 077, 002, 027}) {
            for (const auto temporary :
                 {PendingFile::Temporary::Unnamed, PendingFile::Temporary::Named}) {
                const bool named = temporary == PendingFile::Temporary::Named;
                QTest::addRow("umask %03o, %s", mask, named ? "named" : "unnamed")
                    << mask << temporary;
            }
        }
    }
    void newFilesHonourTheUmask() {
        QFETCH(int, umask);
        QFETCH(PendingFile::Temporary, temporary);
        QTemporaryDir folder;
        const QString out = folder.filePath("out.bmp");
        // The umask belongs to the whole process, so it is put back right after the save, before a
        // check can leave the test. The local variable has the same name, hence the leading colons
        // on the calls.
        const mode_t previous = ::umask(static_cast<mode_t>(umask));
        const auto failure = Save(out, temporary);
        ::umask(previous);
        QVERIFY(!failure);
        // A new file starts from 0666 and loses the mask's bits: 022 gives 0644, 027 gives 0640
        // and 077 gives 0600.
        QCOMPARE(ModeOf(out), 0666 & ~umask);
    }

    // The replaced file's rights stay, whatever the umask; set-id bits do not
    // pass to a picture.
    void aReplacedFileKeepsItsMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kept");
        QTest::addColumn<PendingFile::Temporary>("temporary");
        for (const auto temporary :
             {PendingFile::Temporary::Unnamed, PendingFile::Temporary::Named}) {
            const char* kind = temporary == PendingFile::Temporary::Named ? "named" : "unnamed";
            QTest::addRow("0600, %s", kind) << 0600 << 0600 << temporary;
            QTest::addRow("0664, %s", kind) << 0664 << 0664 << temporary;
            QTest::addRow("0755, %s", kind) << 0755 << 0755 << temporary;
            // A file without any write right is still replaced, and its successor is just as
            // read-only.
            QTest::addRow("read-only 0444, %s", kind) << 0444 << 0444 << temporary;
            // 04755 loses its leading 4 and keeps 0755.
            QTest::addRow("set-user 04755, %s", kind) << 04755 << 0755 << temporary;
        }
    }
    void aReplacedFileKeepsItsMode() {
        QFETCH(int, mode);
        QFETCH(int, kept);
        QFETCH(PendingFile::Temporary, temporary);
        QTemporaryDir folder;
        const QString out = folder.filePath("out.bmp");
        QVERIFY(WriteFile(out, "the old picture"));
        QCOMPARE(::chmod(Native(out).constData(), static_cast<mode_t>(mode)), 0);
        // The strictest of the usual masks, to show that the mode is not filtered by it: a 0664
        // handed over only when a file is created would come out as 0600.
        const mode_t previous = ::umask(077);
        const auto failure = Save(out, temporary);
        ::umask(previous);
        QVERIFY(!failure);
        QCOMPARE(ReadFile(out), kPicture);
        QCOMPARE(ModeOf(out), kept);
    }

    void aReplacedFileKeepsItsOwner() {
        if (!IsSuperUser()) QSKIP("needs root: only root can save over another user's file");
        QTemporaryDir folder;
        const QString out = folder.filePath("out.bmp");
        QVERIFY(WriteFile(out, "nobody's picture"));
        // The file belongs to another user before the save, so an owner left at the caller's id,
        // here root's, would be noticed.
        QCOMPARE(::chown(Native(out).constData(), Nobody(), -1), 0);
        QVERIFY(!Save(out));
        QCOMPARE(ReadFile(out), kPicture);
        QCOMPARE(StatusOf(out).st_uid, Nobody());
    }

    // A disk that runs out names the reason once: no "Unknown error", no line
    // of a library's own on the standard error stream, nothing left behind.
    void aFullDiskNamesTheReason_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("limit");
        // Each format meets two different limits: a cap on the size of one file, which needs no
        // special rights, and a file system with no room left, which needs a mount.
        for (const char* format : {"png", "bmp"}) {
            QTest::addRow("%s, file size limit", format) << QByteArray(format) << "size limit";
            QTest::addRow("%s, full file system", format) << QByteArray(format) << "full";
        }
    }
    void aFullDiskNamesTheReason() {
        QFETCH(QByteArray, format);
        QFETCH(QString, limit);
        QTemporaryDir scratch;
        QString folder = scratch.path();
        const bool full = limit == "full";
        if (full) {
            // The small file system is mounted over this folder, so files made in it count against
            // the 64 kilobytes and not against the real disk.
            folder = scratch.filePath("tiny");
            QVERIFY(QDir().mkpath(folder));
            if (::mount("tmpfs", Native(folder).constData(), "tmpfs", 0, "size=64k") != 0)
                QSKIP("cannot mount a small file system here (needs root)");
        }
        // A noisy picture: tens of kilobytes even as PNG.
        QImage picture(300, 300, QImage::Format_RGB32);
        // qRgb keeps the low eight bits of each part, so the values wrap: at y = 100 the blue part
        // is 700, stored as 188. Neighbouring pixels differ, which leaves PNG little to compress.
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 300; ++x) picture.setPixel(x, y, qRgb(x * y % 251, x ^ y, y * 7));
        }
        // The picture is encoded in memory before any limit is set, so the encoder cannot be what
        // fails and the error has to come from writing the file.
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, format.constData()));
        const QString out = folder + "/out." + format;
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // By default this signal ends the process when a write passes the size limit. Ignored, it
        // lets the write fail with EFBIG, which is the reason expected below.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered; with the hard one untouched, even an ordinary user may
        // raise it again afterwards.
        small.rlim_cur = 20000;
        if (!full) ::setrlimit(RLIMIT_FSIZE, &small);
        // The capture file lives in a second folder, so it neither appears in the listing below
        // nor takes room on the small file system.
        QTemporaryDir elsewhere;
        StandardErrorCapture capture(elsewhere.filePath("stderr"));
        // The inner function makes sure that the OutputFile is destroyed before anything is put
        // back or listed. An open file would also keep the small file system from being unmounted.
        const std::optional<Failure> failure = [&]() -> std::optional<Failure> {
            OutputFile file(out);
            if (auto failure = file.Open()) return failure;
            if (auto failure = file.WriteBytes(encoded)) return failure;
            return file.Commit();
        }();
        // The stream, the limit and the handler are restored before the checks, so a failed one
        // can still print its message and later tests run under normal conditions.
        const QByteArray printed = capture.Finish();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        // Listed before the unmount: afterwards the folder would show the empty mount point,
        // whatever had been left behind.
        const QStringList left = Entries(folder);
        if (full) ::umount(Native(folder).constData());

        QVERIFY(failure);
        // The system's own wording for the error, so the comparison does not depend on the
        // language it is given in.
        const QString reason = QString::fromLocal8Bit(std::strerror(full ? ENOSPC : EFBIG));
        // Compared whole and not with contains, so a reason named twice or a text added to it
        // fails the test.
        QCOMPARE(failure->Description, out + ": " + reason);
        QCOMPARE(printed, QByteArray());
        QCOMPARE(left, QStringList());
    }

    // Writes of every size, small ones gathered and large ones straight
    // through, make the file of their bytes in their order.
    void writesOfEverySizeKeepTheirOrder_data() {
        QTest::addColumn<QList<int>>("sizes");
        // The sizes are built from the device's own buffer size, so the rows stay on its edges if
        // that size changes.
        const int buffer = int(PendingDevice::kBufferBytes);
        QTest::newRow("many small writes") << QList<int>(5000, 13);
        QTest::newRow("exactly the buffer, then a byte") << QList<int>{buffer, 1};
        // The first 7 bytes may still be waiting when the large write comes, and must reach the
        // file ahead of it. The later sizes do the same around a nearly full buffer: 9 bytes, then
        // one byte less than the buffer, then 2.
        QTest::newRow("small, large, small") << QList<int>{7, 3 * buffer + 5, 9, buffer - 1, 2};
        QTest::newRow("one byte short of the buffer, twice") << QList<int>{buffer - 1, buffer - 1};
        QTest::newRow("nothing") << QList<int>{};
    }
    void writesOfEverySizeKeepTheirOrder() {
        QFETCH(QList<int>, sizes);
        QTemporaryDir folder;
        const QString out = folder.filePath("out.bin");
        QByteArray expected;
        OutputFile file(out);
        QVERIFY(!file.Open());
        for (int k = 0; k < sizes.size(); ++k) {
            // The letter changes with each write and the first byte is the write's number, so
            // swapped or lost pieces show: write 30 is an "e" piece that starts with byte 30. The
            // pair repeats only after 3328 writes. Write 0 starts with a zero byte, so text
            // handling that stops there would be noticed as well.
            QByteArray piece(sizes[k], char('a' + k % 26));
            if (!piece.isEmpty()) piece[0] = char(k);
            expected += piece;
            // A write must report the full piece as taken, whether it was gathered or passed
            // straight on.
            QCOMPARE(file.Device().write(piece), qint64(piece.size()));
        }
        QVERIFY(!file.Commit());
        QCOMPARE(ReadFile(out), expected);
    }

    // A run ended by a signal takes its temporary file with it.
    void aSignalLeavesNothingBehind_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("temporary");
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            for (const char* temporary : {"named", "unnamed"})
                QTest::addRow("%s, %s", strsignal(signal), temporary) << signal << temporary;
        }
    }
    void aSignalLeavesNothingBehind() {
        QFETCH(int, signal);
        QFETCH(QString, temporary);
        QTemporaryDir folder;
        const QString out = folder.filePath("out.bmp");
        QVERIFY(WriteFile(out, "the old picture"));
        // A process of its own, because the signal has to end it for real and must not end the
        // test.
        QProcess holder;
        holder.start(GLYPHORIA_PENDING_FILE_HOLDER, {out, temporary});
        // The helper's line tells that it has begun, so the signal is not sent before there is
        // something to clean up.
        QVERIFY(holder.waitForReadyRead(10000));
        const QByteArray line = holder.readLine().trimmed();
        QVERIFY2(line.startsWith("writing ["), line.constData());
        // "writing [" is 9 characters long, and the 10 taken off the size count the closing
        // bracket too: "writing [.x]" has 12 characters, which leaves the 2 of ".x". For "writing
        // []" nothing is left, and the name is empty.
        const QString name = QString::fromLocal8Bit(line.mid(9, line.size() - 10));
        // Named: the half picture is there under its hidden name until the signal.
        QCOMPARE(name.isEmpty(), temporary == "unnamed");
        if (!name.isEmpty()) QVERIFY(Entries(folder.path()).contains(name));
        QCOMPARE(::kill(static_cast<pid_t>(holder.processId()), signal), 0);
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitStatus(), QProcess::CrashExit);  // ended by the signal itself
        // The listing includes hidden names, so the old picture being the only entry proves that
        // the temporary file is gone.
        QCOMPARE(Entries(folder.path()), QStringList{"out.bmp"});
        QCOMPARE(ReadFile(out), QByteArray("the old picture"));
    }
};

GLYPHORIA_REGISTER_TEST(OutputFileTest);
#include "OutputFileTest.moc"
