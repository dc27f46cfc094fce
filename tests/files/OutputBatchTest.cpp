// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"
#include "TestRegistry.h"
#include "files/OutputBatch.h"
#include "files/OutputFile.h"

using namespace glyphoria;
// Makes the enum a metatype, so that addColumn and QFETCH can carry it through the data table as
// the "temporary" column.
Q_DECLARE_METATYPE(PendingFile::Temporary)

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Falls back to 65534 when the user database has no such name; a numeric id needs no account
// behind it to own a file.
uid_t Nobody() {
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : 65534;
}

// Everything under the folder: each entry's kind, rights, and what it holds
// or where it leads. Hidden entries too: a temporary left behind shows.
QStringList Snapshot(const QString& root) {
    QStringList entries;
    // QDir::System brings in pipes and links that lead nowhere, which AllEntries alone leaves out.
    // Links to folders are listed but not entered, as FollowSymlinks is not asked for, so nothing
    // is counted twice.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // lstat describes a link itself and not what it leads to. Should it fail, the zeroed
        // status gives the entry "0000 other".
        struct stat status {};
        ::lstat(Native(path).constData(), &status);
        // Four octal digits, with the set-id and sticky bits kept: a folder after "chmod out 1777"
        // reads "out 1777 folder".
        QString entry = QDir(root).relativeFilePath(path) +
                        QStringLiteral(" %1").arg(status.st_mode & 07777, 4, 8, QChar('0'));
        if (S_ISLNK(status.st_mode)) {
            // symLinkTarget answers with an absolute path. Without the root in it, links made in
            // two different temporary folders compare equal.
            entry += " -> " + QFile::symLinkTarget(path).remove(root);
        } else if (S_ISREG(status.st_mode)) {
            // Contents are read from regular files only; opening a pipe that has no writer would
            // block the test.
            entry += " = " + QString::fromUtf8(ReadFile(path));
        } else if (S_ISDIR(status.st_mode)) {
            entry += " folder";
        } else {
            entry += " other";
        }
        entries << entry;
    }
    // The iterator promises no order, and the lists of two runs are compared entry by entry.
    entries.sort();
    return entries;
}

// Runs the steps in `root` (its current folder meanwhile): making and
// changing what names stand for, and "save NAME", which writes the name's
// picture through the batch when there is one. What each save said, then
// everything in the folder at the end.
QStringList Run(const QString& root, const QStringList& steps, PendingFile::Temporary temporary,
                OutputBatch* batch) {
    // The steps use relative names, and the current folder belongs to the whole process, so it is
    // put back before returning.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(root);
    QStringList said;
    for (const QString& step : steps) {
        // Words are parted by single blanks, so a name in a step cannot hold one. The second word
        // is the name; a third is a mode, a link's target or a new name.
        const QStringList word = step.split(' ');
        const QString& name = word.value(1);
        if (word[0] == "mkdir") {
            QDir().mkdir(name);
        } else if (word[0] == "file") {
            // The old contents carry the file's name, so the snapshot tells which file was left
            // alone: "file victim" holds "old victim".
            WriteFile(name, "old " + name.toUtf8());
            if (word.size() > 2) ::chmod(Native(name).constData(), word[2].toUInt(nullptr, 8));
        } else if (word[0] == "link") {
            // The target comes first here, though the step puts the link's name first. A relative
            // target counts from the link's own folder: "link out/b.png ../other/t.png" leads to
            // other/t.png.
            QFile::link(word[2], name);
        } else if (word[0] == "fifo") {
            ::mkfifo(Native(name).constData(), 0600);
        } else if (word[0] == "mv") {
            QDir().rename(name, word[2]);
        } else if (word[0] == "rm") {
            // isDir follows links, so the second check is needed: "rm out" on a link to a folder
            // must take away the link and leave the folder's files in place.
            if (QFileInfo(name).isDir() && !QFileInfo(name).isSymLink()) {
                QDir(name).removeRecursively();
            } else {
                QFile::remove(name);
            }
        } else if (word[0] == "chmod") {
            ::chmod(Native(name).constData(), word[2].toUInt(nullptr, 8));
        } else if (word[0] == "nobody") {
            (void)!::lchown(Native(name).constData(), Nobody(), -1);
        } else if (word[0] == "save") {
            // A null batch means the file is written on its own. The OutputFile is destroyed at
            // the end of its step, before the next step changes the folder, while the batch lives
            // on.
            OutputFile file(name, temporary, batch);
            std::optional<Failure> failure = file.Open();
            // Each stage runs only if the one before it succeeded, so a save adds exactly one
            // entry, from the first stage that failed or "saved".
            if (!failure) failure = file.WriteBytes("picture of " + name.toUtf8());
            if (!failure) failure = file.Commit();
            said << (failure ? failure->Description : QStringLiteral("saved"));
        }
    }
    QDir::setCurrent(previous);
    // The saves' answers come first, so entry k is what save k said; the caller relies on this.
    return said + Snapshot(root);
}

}  // namespace

// A run's files written through one batch, which walks to their folder once
// and keeps it, end exactly as files written each on its own do: the same
// files, rights and links, the same failures in the same words, whatever
// happens to the folder and the names between two files.
class OutputBatchTest : public QObject {
    Q_OBJECT

private slots:
    void endsAsFilesWrittenEachOnItsOwn_data() {
        QTest::addColumn<QStringList>("steps");
        // What each save says: "saved", or words its failure holds.
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("needsRoot");    // to give a link to another user
        QTest::addColumn<bool>("needsNoRoot");  // rights that bind everyone but root
        QTest::addColumn<PendingFile::Temporary>("temporary");
        // Root and NoRoot come last and default to false, so only the cases that depend on the
        // user name them.
        struct Case {
            const char* Name;
            QStringList Steps, Said;
            bool Root = false, NoRoot = false;
        };
        const QString saved = "saved";
        // The end state matters as much as the answers. When "out" is moved to "old" and made
        // anew, b.png has to be in the new out and a.png in old; a picture that followed the moved
        // folder would show up as old/b.png in the snapshot.
        const QList<Case> cases = {
            {"pictures into one folder, one replaced",
             {"mkdir out", "save out/a.png", "save out/b.png", "save out/a.png"},
             {saved, saved, saved}},
            {"files of other modes replaced keep their modes",
             {"mkdir out", "file out/b.png 0600", "file out/c.png 0444", "save out/a.png",
              "save out/b.png", "save out/c.png"},
             {saved, saved, saved}},
            {"the folder replaced by another between two pictures",
             {"mkdir out", "save out/a.png", "mv out old", "mkdir out", "save out/b.png"},
             {saved, saved}},
            {"the folder removed between two pictures",
             {"mkdir out", "save out/a.png", "rm out", "save out/b.png"},
             {saved, "No such file or directory"}},
            {"the folder replaced by a link to another",
             {"mkdir out", "mkdir elsewhere", "save out/a.png", "mv out old", "link out elsewhere",
              "save out/b.png"},
             {saved, saved}},
            {"the folder replaced by a file",
             {"mkdir out", "save out/a.png", "mv out old", "file out", "save out/b.png"},
             {saved, "Not a directory"}},
            {"a folder missing at first, made later",
             {"save out/a.png", "mkdir out", "save out/b.png"},
             {"No such file or directory", saved}},
            {"a link to a file in another folder",
             {"mkdir out", "mkdir other", "file other/t.png 0640", "link out/b.png ../other/t.png",
              "save out/a.png", "save out/b.png", "save out/a.png"},
             {saved, saved, saved}},
            {"a dangling link names the file to make",
             {"mkdir out", "mkdir other", "link out/b.png ../other/new.png", "save out/a.png",
              "save out/b.png"},
             {saved, saved}},
            {"names of a folder, a pipe and a link to a folder",
             {"mkdir out", "mkdir out/d.png", "fifo out/p.png", "link out/l.png d.png",
              "save out/a.png", "save out/d.png", "save out/p.png", "save out/l.png",
              "save out/c.png"},
             {saved, "not a regular file", "not a regular file", "not a regular file", saved}},
            {"names that are no file's own",
             {"mkdir out", "save out/a.png", "save out/", "save out/.", "save out/..",
              "save out/b.png"},
             {saved, "not a regular file", "not a regular file", "not a regular file", saved}},
            {"files of two folders and the current one in turn",
             {"mkdir out", "mkdir other", "save out/a.png", "save other/a.png", "save out/b.png",
              "save a.png", "save ./b.png", "save out/c.png"},
             {saved, saved, saved, saved, saved, saved}},
            {"the folder reached through a link that is turned elsewhere",
             {"mkdir real", "mkdir real2", "link out real", "save out/a.png", "save out/b.png",
              "rm out", "link out real2", "save out/c.png"},
             {saved, saved, saved}},
            {"the folder replaced by another of the same name through a link",
             {"mkdir real", "link out real", "save out/a.png", "mv real old", "mkdir real",
              "save out/b.png"},
             {saved, saved}},
            {"someone else's link in a folder made shared meanwhile",
             {"mkdir out", "file victim", "link out/b.png ../victim", "nobody out/b.png",
              "save out/a.png", "save out/b.png", "chmod out 1777", "save out/b.png"},
             {saved, saved, "belongs to someone else"},
             true},
            {"a folder made read-only meanwhile",
             {"mkdir out", "save out/a.png", "chmod out 0555", "save out/b.png", "chmod out 0755",
              "save out/c.png"},
             {saved, "Permission denied", saved},
             false,
             true},
        };
        // Each case runs with both kinds of temporary file, under a row name such as "the folder
        // replaced by a file, named".
        for (const auto temporary :
             {PendingFile::Temporary::Unnamed, PendingFile::Temporary::Named}) {
            const char* kind = temporary == PendingFile::Temporary::Named ? "named" : "unnamed";
            for (const Case& c : cases) {
                QTest::addRow("%s, %s", c.Name, kind)
                    << c.Steps << c.Said << c.Root << c.NoRoot << temporary;
            }
        }
    }
    void endsAsFilesWrittenEachOnItsOwn() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, said);
        QFETCH(bool, needsRoot);
        QFETCH(bool, needsNoRoot);
        QFETCH(PendingFile::Temporary, temporary);
        // The two flags ask for opposite users, so one run of the tests skips some rows whichever
        // user it has.
        if (needsRoot && ::geteuid() != 0) QSKIP("needs root: only root can give a link away");
        if (needsNoRoot && ::geteuid() == 0) QSKIP("root writes into read-only folders");
        // Two empty folders, so that the second run does not start from what the first one left.
        QTemporaryDir alone, together;
        const QStringList eachOnItsOwn = Run(alone.path(), steps, temporary, nullptr);
        // One batch serves every save of the second run, so what it keeps from one file is still
        // there when the next is written, after the steps between them.
        OutputBatch batch;
        const QStringList throughTheBatch = Run(together.path(), steps, temporary, &batch);
        // Only the run without a batch is held against the expected words; the full comparison
        // below carries them over to the batch. Containing is enough, as a failure's text also
        // holds the name.
        for (qsizetype k = 0; k < said.size(); ++k) {
            QVERIFY2(eachOnItsOwn.value(k).contains(said[k]),
                     qPrintable(QStringLiteral("save %1 said: %2").arg(k).arg(eachOnItsOwn[k])));
        }
        // The root's path may stand inside an entry, so it is exchanged for the other root before
        // the lists are compared. The comparison covers both the answers and the snapshot.
        QStringList expected = eachOnItsOwn;
        expected.replaceInStrings(alone.path(), together.path());
        QCOMPARE(throughTheBatch, expected);
    }
};

GLYPHORIA_REGISTER_TEST(OutputBatchTest);
#include "OutputBatchTest.moc"
