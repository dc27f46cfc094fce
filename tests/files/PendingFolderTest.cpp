// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"
#include "TestRegistry.h"
#include "files/FolderReplacement.h"
#include "files/PendingFolder.h"

using namespace glyphoria;

namespace {

QStringList Entries(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Makes the destination as the case wants it: absent, a folder, or a link to a
// folder elsewhere (each holding one file "old").
void MakeDestination(const QString& kind, const QString& destination, const QString& elsewhere) {
    if (kind == "absent") return;
    const QString folder = kind == "link" ? elsewhere : destination;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteFile(folder + "/old", "the old font"));
    if (kind == "link") QVERIFY(QFile::link(elsewhere, destination));
}

// What a run that ended before Commit leaves: a work folder of a process that
// no longer runs, holding a file. The id is that of a child that has ended.
QString LeaveStaleWorkFolder(const QString& parent, const QString& name) {
    QProcess ended;
    ended.start("/bin/true");
    const qint64 process = ended.processId();
    ended.waitForFinished();
    const QString work = QStringLiteral(".%1.part-%2-0badf00d").arg(name).arg(process);
    QDir(parent).mkdir(work);
    WriteFile(parent + '/' + work + "/font.bmp", "half a font");
    return work;
}

}  // namespace

class PendingFolderTest : public QObject {
    Q_OBJECT

private slots:
    void putsTheFolderInPlaceWhole_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("made");
        QTest::newRow("new") << "absent" << false << true;
        QTest::newRow("new, replacing allowed") << "absent" << true << true;
        QTest::newRow("existing folder kept") << "folder" << false << false;
        QTest::newRow("existing folder replaced") << "folder" << true << true;
        QTest::newRow("existing link kept") << "link" << false << false;
        // The link goes, never what it points to.
        QTest::newRow("existing link replaced") << "link" << true << true;
    }
    void putsTheFolderInPlaceWhole() {
        QFETCH(QString, destination);
        QFETCH(bool, replace);
        QFETCH(bool, made);
        QTemporaryDir root;
        const QString parent = root.filePath("fonts");
        const QString target = parent + "/F";
        const QString elsewhere = root.filePath("kept elsewhere");
        QVERIFY(QDir().mkpath(parent));
        MakeDestination(destination, target, elsewhere);
        PendingFolder folder(Bytes(target), replace ? PendingFolder::Existing::Replace
                                                    : PendingFolder::Existing::Refuse);
        const auto opened = folder.Open();
        QCOMPARE(!opened, made);
        if (made) {
            QVERIFY(!folder.WriteFile("font.dat", "sz:1,1\n", 7));
            // Nothing is in place before the commit.
            QCOMPARE(QFileInfo::exists(target + "/font.dat"), false);
            QVERIFY(!folder.Commit());
            QCOMPARE(Entries(target), QStringList{"font.dat"});
            QVERIFY(!QFileInfo(target).isSymLink());
        } else {
            QCOMPARE(opened->What, FileProblem::Kind::Exists);
        }
        // Only the font's own folder: no work folder left beside it.
        QCOMPARE(Entries(parent), QStringList{"F"});
        if (destination == "link") QCOMPARE(ReadFile(elsewhere + "/old"), "the old font");
        if (destination == "link" && !made) QVERIFY(QFileInfo(target).isSymLink());
    }

    void leavesTheDestinationAsItWasUnlessCommitted() {
        QTemporaryDir root;
        const QString target = root.filePath("F");
        MakeDestination("folder", target, {});
        {
            PendingFolder folder(Bytes(target), PendingFolder::Existing::Replace);
            QVERIFY(!folder.Open());
            QVERIFY(!folder.WriteFile("font.bmp", "new", 3));
            QVERIFY(Entries(root.path()).contains(QString::fromStdString(folder.WorkName())));
        }
        QCOMPARE(Entries(root.path()), QStringList{"F"});
        QCOMPARE(Entries(target), QStringList{"old"});
    }

    // Nothing reached through a link inside a replaced folder is removed.
    void removesAReplacedFolderWithoutFollowingLinks() {
        QTemporaryDir root;
        const QString target = root.filePath("F");
        const QString outside = root.filePath("outside");
        QVERIFY(QDir().mkpath(target + "/sub/deeper"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(WriteFile(outside + "/precious", "keep me"));
        QVERIFY(QFile::link(outside, target + "/sub/to-outside"));
        QVERIFY(QFile::link(outside + "/precious", target + "/precious-link"));
        PendingFolder folder(Bytes(target), PendingFolder::Existing::Replace);
        QVERIFY(!folder.Open());
        QVERIFY(!folder.Commit());
        QCOMPARE(Entries(target), QStringList());
        QCOMPARE(ReadFile(outside + "/precious"), "keep me");
        QCOMPARE(Entries(root.path()), (QStringList{"F", "outside"}));
    }

    void keepsTheRightsOfAReplacedFolder() {
        QTemporaryDir root;
        const QString target = root.filePath("F");
        QVERIFY(QDir().mkdir(target));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0750) == 0);
        PendingFolder folder(Bytes(target), PendingFolder::Existing::Replace);
        QVERIFY(!folder.Open());
        QVERIFY(!folder.Commit());
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0750));
    }

    void makesMissingParentFolders() {
        QTemporaryDir root;
        const QString target = root.filePath("a/b/F");
        PendingFolder folder(Bytes(target), PendingFolder::Existing::Refuse);
        QVERIFY(!folder.Open());
        QVERIFY(!folder.Commit());
        QVERIFY(QFileInfo(target).isDir());
    }

    // A work folder is removed by the next run when its process is gone and no
    // one holds it; a living writer's is kept.
    void removesWorkFoldersOfEndedRuns_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("removed");
        QTest::newRow("ended process") << "ended" << true;
        QTest::newRow("running process") << "running" << false;
        QTest::newRow("ended process, folder still held") << "held" << false;
        QTest::newRow("name of another kind") << "other" << false;
    }
    void removesWorkFoldersOfEndedRuns() {
        QFETCH(QString, owner);
        QFETCH(bool, removed);
        QTemporaryDir root;
        QString left;
        int holder = -1;
        if (owner == "running") {
            left = QStringLiteral(".G.part-%1-0badf00d").arg(::getppid());
            QVERIFY(QDir(root.path()).mkdir(left));
        } else if (owner == "other") {
            left = ".G.part-notanumber";
            QVERIFY(QDir(root.path()).mkdir(left));
        } else {
            left = LeaveStaleWorkFolder(root.path(), "G");
        }
        if (owner == "held") {
            holder =
                ::open(QFile::encodeName(root.filePath(left)).constData(), O_RDONLY | O_DIRECTORY);
            QCOMPARE(::flock(holder, LOCK_EX), 0);
        }
        PendingFolder folder(Bytes(root.filePath("F")), PendingFolder::Existing::Refuse);
        QVERIFY(!folder.Open());
        QVERIFY(!folder.Commit());
        if (holder >= 0) ::close(holder);
        QCOMPARE(Entries(root.path()).contains(left), !removed);
        QVERIFY(Entries(root.path()).contains("F"));
    }

    void tellsWorkFolderNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<long>("process");
        QTest::newRow("work folder") << ".Fixed 8x13.part-4242-0123abcd" << 4242L;
        QTest::newRow("name holding the marker") << ".a.part-1-2.part-77-deadbeef" << 77L;
        QTest::newRow("not hidden") << "F.part-4242-0123abcd" << -1L;
        QTest::newRow("short tail") << ".F.part-4242-0123" << -1L;
        QTest::newRow("no process") << ".F.part--0123abcd" << -1L;
        QTest::newRow("letters for the process") << ".F.part-x2-0123abcd" << -1L;
        QTest::newRow("no hex") << ".F.part-12-0123abcz" << -1L;
        QTest::newRow("user folder") << ".config" << -1L;
    }
    void tellsWorkFolderNames() {
        QFETCH(QString, name);
        QFETCH(long, process);
        const std::optional<long> found = PendingFolder::WorkFolderProcess(name.toStdString());
        QCOMPARE(found.value_or(-1), process);
    }

    // The work folder's name stays within the file system's 255 bytes
    // whatever the destination's name.
    void makesWorkFoldersOfLongNames() {
        QTemporaryDir root;
        const QString name = QString(100, QChar(u'ж'));  // 200 bytes
        PendingFolder folder(Bytes(root.filePath(name)), PendingFolder::Existing::Refuse);
        QVERIFY(!folder.Open());
        QVERIFY(folder.WorkName().size() < 100);
        QVERIFY(!folder.Commit());
        QCOMPARE(Entries(root.path()), QStringList{name});
    }

    void aSignalLeavesNothingBehind_data() {
        QTest::addColumn<int>("signal");
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            QTest::addRow("%s", strsignal(signal)) << signal;
    }
    void aSignalLeavesNothingBehind() {
        QFETCH(int, signal);
        QTemporaryDir root;
        const QString target = root.filePath("F");
        MakeDestination("folder", target, {});
        QProcess holder;
        holder.start(GLYPHORIA_PENDING_FOLDER_HOLDER, {target});
        QVERIFY(holder.waitForReadyRead(10000));
        const QByteArray line = holder.readLine().trimmed();
        QVERIFY2(line.startsWith("writing [."), line.constData());
        QVERIFY(Entries(root.path()).size() == 2);
        QCOMPARE(::kill(static_cast<pid_t>(holder.processId()), signal), 0);
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
        QCOMPARE(Entries(root.path()), QStringList{"F"});
        QCOMPARE(Entries(target), QStringList{"old"});
    }

    // Killed outright, a run leaves its work folder; the next one removes it.
    void aKilledRunIsCleanedUpByTheNext() {
        QTemporaryDir root;
        const QString target = root.filePath("F");
        QProcess holder;
        holder.start(GLYPHORIA_PENDING_FOLDER_HOLDER, {target});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(::kill(static_cast<pid_t>(holder.processId()), SIGKILL), 0);
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(Entries(root.path()).size(), 1);
        PendingFolder folder(Bytes(target), PendingFolder::Existing::Refuse);
        QVERIFY(!folder.Open());
        QVERIFY(!folder.Commit());
        QCOMPARE(Entries(root.path()), QStringList{"F"});
    }

    // Run as root: a link that another user planted in a shared folder
    // (sticky, writable by all, as /tmp) is not followed to make the font at
    // its target, as the kernel's protected links rule has it.
    void refusesAnotherUsersLinkInASharedFolder() {
        if (::geteuid() != 0) QSKIP("needs root, to plant a link of another user");
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) QSKIP("no user \"nobody\" to own the link");
        QTemporaryDir root;
        const QString shared = root.filePath("shared");
        const QString victim = root.filePath("victim");
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(QDir().mkpath(victim));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        QVERIFY(QFile::link(victim, shared + "/d"));
        QCOMPARE(
            ::lchown(QFile::encodeName(shared + "/d").constData(), nobody->pw_uid, nobody->pw_gid),
            0);
        FolderReplacement folder(shared + "/d/F", true);
        const auto refused = folder.Open();
        QVERIFY(refused);
        QCOMPARE(refused->WithPath(),
                 shared +
                     "/d/F: a link in a shared folder that belongs to someone else; such "
                     "links are followed only when they are yours or the folder owner's");
        QCOMPARE(Entries(victim), QStringList());
    }

    // Failures name the file as it will be called and the system's reason.
    void namesTheFileAndTheReason() {
        QTemporaryDir root;
        FolderReplacement folder(root.filePath("F"), false);
        QVERIFY(!folder.Open());
        QVERIFY(!folder.WriteFile("font.dat", "x"));
        const auto again = folder.WriteFile("font.dat", "y");
        QVERIFY(again);
        QCOMPARE(again->WithPath(), root.filePath("F/font.dat") + ": File exists");
        QCOMPARE(folder.WriteFile("../escape", "z")->WithPath(),
                 root.filePath("F/../escape") + ": Invalid argument");
        QCOMPARE(QFileInfo::exists(root.filePath("escape")), false);
    }
};

GLYPHORIA_REGISTER_TEST(PendingFolderTest);
#include "PendingFolderTest.moc"
