// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "RecordingLauncher.h"
#include "RecordingMessages.h"
#include "TestHive.h"
#include "TestRegistry.h"
#include "about/SysInfoLauncher.h"

using namespace glyphoria;
using namespace glyphoria::about;

namespace {

// Drives SysInfoLauncher over an in-memory hive, a launcher that only records and a message
// recorder, so no real tool is started. Each table row gives the two registry values, what lies in
// the folder and how the launcher answers; the test body builds that state in a fresh temporary
// folder, runs once and compares the programs asked for and the messages shown. The rows are built
// before that folder exists, so they carry placeholders which the body resolves. Two smaller tests
// cover repeated runs and the joining of folder and tool name.
const QString kPathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kFolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// A row with this text writes no folder value at all, unlike a value that exists with another
// type.
const QString kMissing = QStringLiteral("<missing>");
const QString kFolder = QStringLiteral("<folder>");  // stands for the temporary folder

// Rows cast these to int because the column is int; QFETCH stops the test run when its type
// differs from the column's.
enum FolderContent { kNothing, kToolFile, kToolFolder };

// Registry texts are stored with their ending zero, so "/opt/tool" becomes 10 bytes: 9 characters
// and the zero.
QByteArray WithZero(const QString& text) { return text.toUtf8() + '\0'; }

}  // namespace

// Finding and starting the system information tool, over the two lookups.
class StartSysInfoTest : public QObject {
    Q_OBJECT

private slots:
    // Each row has to fill all columns, so rows with hasPath false still carry a path type and
    // value, which the body ignores.
    void startsTheTool_data() {
        QTest::addColumn<bool>("hasPath");
        QTest::addColumn<quint32>("pathType");
        QTest::addColumn<QByteArray>("pathValue");
        QTest::addColumn<quint32>("folderType");
        QTest::addColumn<QString>("folderValue");
        QTest::addColumn<int>("folderContent");
        QTest::addColumn<bool>("launcherStarts");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<bool>("message");

        const quint32 sz = Registry::kRegSz;
        const QString tool = kFolder + "/MSINFO32.EXE";
        const QByteArray nowhere = WithZero("/nowhere/sysinfo tool");

        // The path does not exist and the folder does hold the tool, so an existence check or a
        // second lookup would change the recorded list.
        QTest::newRow("first value launched unchecked, second not looked at")
            << true << sz << nowhere << sz << kFolder << int(kToolFile) << true
            << QStringList{"/nowhere/sysinfo tool"} << false;
        // A refused launch ends in the message; the single expected entry shows that the folder is
        // not tried afterwards.
        QTest::newRow("launch of the first value fails")
            << true << sz << nowhere << sz << kFolder << int(kToolFile) << false
            << QStringList{"/nowhere/sysinfo tool"} << true;
        // The launcher is set to start things, yet the message comes, because RecordingLauncher
        // refuses the empty text after recording it.
        QTest::newRow("first value of type 2: the empty text is launched and fails")
            << true << Registry::kRegExpandSz << WithZero("%ProgramFiles%\\msinfo32.exe") << sz
            << kFolder << int(kToolFile) << true << QStringList{""} << true;
        // Unlike the row above, nothing reaches the launcher: the expected list is empty, not a
        // list with one empty text.
        QTest::newRow("first value of size 0: the message at once")
            << true << sz << QByteArray() << sz << kFolder << int(kToolFile) << true
            << QStringList{} << true;
        // A value of 2000 bytes counts as not found, so this is the one row with a first value
        // that goes on to the folder.
        QTest::newRow("first value too long: the folder is looked at")
            << true << sz << QByteArray(2000, 'x') << sz << kFolder << int(kToolFile) << true
            << QStringList{tool} << false;

        QTest::newRow("folder holds the tool")
            << false << sz << QByteArray() << sz << kFolder << int(kToolFile) << true
            << QStringList{tool} << false;
        QTest::newRow("folder holds the tool, launch fails")
            << false << sz << QByteArray() << sz << kFolder << int(kToolFile) << false
            << QStringList{tool} << true;
        QTest::newRow("folder without the tool") << false << sz << QByteArray() << sz << kFolder
                                                 << int(kNothing) << true << QStringList{} << true;
        QTest::newRow("a folder named like the tool does not count")
            << false << sz << QByteArray() << sz << kFolder << int(kToolFolder) << true
            << QStringList{} << true;
        // The tool does lie in the folder, so only the value's type keeps it from being launched.
        QTest::newRow("folder value of type 2 leaves the empty text")
            << false << sz << QByteArray() << Registry::kRegExpandSz << kFolder << int(kToolFile)
            << true << QStringList{} << true;
        QTest::newRow("both values missing") << false << sz << QByteArray() << sz << kMissing
                                             << int(kNothing) << true << QStringList{} << true;
    }
    void startsTheTool() {
        QFETCH(bool, hasPath);
        QFETCH(quint32, pathType);
        QFETCH(QByteArray, pathValue);
        QFETCH(quint32, folderType);
        QFETCH(QString, folderValue);
        QFETCH(int, folderContent);
        QFETCH(bool, launcherStarts);
        QFETCH(QStringList, launched);
        QFETCH(bool, message);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (folderContent == kToolFile) {
            QFile file(dir.filePath("MSINFO32.EXE"));
            // Opening for writing creates the file, and an empty one is enough because nothing
            // ever runs it.
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (folderContent == kToolFolder) {
            QVERIFY(QDir(dir.path()).mkdir("MSINFO32.EXE"));
        }

        TestHive hive;
        if (hasPath) hive.Set(kPathKey, "PATH", pathType, pathValue);
        // Any text but kMissing has the real temporary path written; the row's own text never
        // reaches the hive.
        if (folderValue != kMissing) {
            hive.Set(kFolderKey, "MSINFO", folderType, WithZero(dir.path()));
        }
        RecordingLauncher launcher;
        launcher.Starts = launcherStarts;
        fixture::RecordingMessages messages;

        SysInfoLauncher(hive.Hive, launcher, messages).StartSysInfo();

        QStringList expected;
        for (const QString& program : launched) {
            // replace() changes its text in place, so it works on a copy of the const row entry.
            expected.append(QString(program).replace(kFolder, dir.path()));
        }
        QCOMPARE(launcher.Programs, expected);
        QCOMPARE(messages.messages.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(messages.messages[0].text,
                     QStringLiteral("System Information Is Unavailable At This Time"));
            QCOMPARE(messages.messages[0].style, ui::Messages::kOkOnly);
            QCOMPARE(messages.messages[0].caption, QString());  // shows the application title
        }
        QCOMPARE(messages.Ends(), 0);
        // Checked for each row, so keys must be closed on the failing ways out too.
        QCOMPARE(hive.Hive.OpenKeyCount(), 0);
    }

    // Each press is a run of its own: a second run after a failure succeeds
    // on its own terms, and nothing is remembered.
    void runsIndependently() {
        TestHive hive;
        hive.Set(kPathKey, "PATH", Registry::kRegSz, WithZero("/opt/tool"));
        RecordingLauncher launcher;
        fixture::RecordingMessages messages;
        SysInfoLauncher sysInfo(hive.Hive, launcher, messages);

        launcher.Starts = false;
        sysInfo.StartSysInfo();
        launcher.Starts = true;
        sysInfo.StartSysInfo();

        QCOMPARE(launcher.Programs, (QStringList{"/opt/tool", "/opt/tool"}));
        // The one message belongs to the first run; the second asked for the same program and
        // succeeded silently.
        QCOMPARE(messages.messages.size(), 1);
    }

    void joinsTheFolderAndTheTool() {
#ifdef Q_OS_WIN
        QCOMPARE(SysInfoLauncher::ToolInFolder("C:\\Tools"),
                 QStringLiteral("C:\\Tools\\MSINFO32.EXE"));
#else
        QCOMPARE(SysInfoLauncher::ToolInFolder("/opt/tools"),
                 QStringLiteral("/opt/tools/MSINFO32.EXE"));
#endif
    }
};

GLYPHORIA_REGISTER_TEST(StartSysInfoTest);
#include "StartSysInfoTest.moc"
