// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "RecordingLauncher.h"
#include "RecordingMessages.h"
#include "TestRegistry.h"
#include "about/HostRegistry.h"
#include "about/SysInfoLauncher.h"

using namespace glyphoria;
using namespace glyphoria::about;

namespace {

// Sets PATH for one test and puts the old one back afterwards.
class PathGuard {
public:
    // The old value is saved in the initialiser, before the body overwrites it. Encoding as a file
    // name lets the letter outside ASCII reach the environment as the file system spells it.
    explicit PathGuard(const QString& path) : saved_(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(path));
    }
    // Runs as well when a failed check returns early from the test, so the next test does not
    // inherit the changed PATH.
    ~PathGuard() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

// Two folders for PATH, in this order; their names hold a space and a
// letter outside ASCII, which the stored path has to keep.
class ProgramFolders {
public:
    // The folders lie in a temporary directory that is removed along with this object, so it has
    // to outlive every use of the paths.
    ProgramFolders() {
        QDir(root_.path()).mkdir(QStringLiteral("first tools ä"));
        QDir(root_.path()).mkdir(QStringLiteral("second"));
    }
    // To be checked before any file is added, as the constructor does not report a failure.
    bool IsValid() const { return root_.isValid(); }
    QString Folder(const QString& name) const { return root_.filePath(name); }
    QString SearchPath() const {
        return Folder(QStringLiteral("first tools ä")) + QDir::listSeparator() +
               Folder(QStringLiteral("second"));
    }

    // entry is "first/name" or "second/name".
    QString PathOf(const QString& entry) const {
        // Anything but "first" means the second folder: "first/kinfocenter" becomes "first tools
        // ä/kinfocenter" below the temporary directory.
        const QString folder = entry.section('/', 0, 0) == QLatin1String("first")
                                   ? QStringLiteral("first tools ä")
                                   : QStringLiteral("second");
        return Folder(folder) + '/' + entry.section('/', 1);
    }
    // A failed check in here returns from Add only; the test is marked as failed but its body runs
    // on.
    void Add(const QString& entry, bool executable) const {
        QFile file(PathOf(entry));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        // setPermissions replaces the whole set, so without ExeOwner nobody may execute the file,
        // whatever the defaults at its creation were.
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable) permissions |= QFileDevice::ExeOwner;
        QVERIFY(file.setPermissions(permissions));
    }

private:
    QTemporaryDir root_;
};

}  // namespace

// What the program finds at start on a host without a registry.
class HostRegistryTest : public QObject {
    Q_OBJECT

private slots:
#ifndef Q_OS_WIN
    // Two orders are at work: the tool's name is weighed first, and the place on PATH only decides
    // between files of the same name.
    void seedsTheToolPath_data() {
        QTest::addColumn<QStringList>("executables");
        QTest::addColumn<QStringList>("others");  // present, not executable
        QTest::addColumn<QString>("expected");    // empty: no value at all

        QTest::newRow("hardinfo") << QStringList{"second/hardinfo"} << QStringList{}
                                  << "second/hardinfo";
        QTest::newRow("kinfocenter")
            << QStringList{"first/kinfocenter"} << QStringList{} << "first/kinfocenter";
        QTest::newRow("gnome-system-monitor") << QStringList{"second/gnome-system-monitor"}
                                              << QStringList{} << "second/gnome-system-monitor";
        // hardinfo wins from the last folder although both others stand in the first one.
        QTest::newRow("hardinfo before the others, wherever it is")
            << QStringList{"first/gnome-system-monitor", "first/kinfocenter", "second/hardinfo"}
            << QStringList{} << "second/hardinfo";
        QTest::newRow("kinfocenter before gnome-system-monitor")
            << QStringList{"first/gnome-system-monitor", "second/kinfocenter"} << QStringList{}
            << "second/kinfocenter";
        QTest::newRow("the first folder on PATH wins")
            << QStringList{"first/hardinfo", "second/hardinfo"} << QStringList{}
            << "first/hardinfo";
        // The better name in the earlier folder loses, because being executable is a condition and
        // not just a preference.
        QTest::newRow("a file that cannot run is passed over")
            << QStringList{"second/gnome-system-monitor"} << QStringList{"first/hardinfo"}
            << "second/gnome-system-monitor";
        // One file can run but is not a tool looked for; the other is looked for but cannot run.
        QTest::newRow("none of them")
            << QStringList{"first/htop"} << QStringList{"first/hardinfo"} << "";
    }
    void seedsTheToolPath() {
        QFETCH(QStringList, executables);
        QFETCH(QStringList, others);
        QFETCH(QString, expected);

        const ProgramFolders folders;
        QVERIFY(folders.IsValid());
        for (const QString& entry : executables) folders.Add(entry, true);
        for (const QString& entry : others) folders.Add(entry, false);
        // Files and PATH have to be in place before HostRegistry() is called, because its contents
        // depend on them. The guard needs a name: a temporary would put the old PATH back at once.
        const PathGuard path(folders.SearchPath());

        const std::unique_ptr<Registry> registry = HostRegistry();
        RecordingLauncher launcher;
        fixture::RecordingMessages messages;
        SysInfoLauncher reader(*registry, launcher, messages);

        QString toolPath;
        const Result<bool> read = reader.GetKeyValue(
            Registry::kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", toolPath);
        QVERIFY(read.Ok());
        // With no tool the read is false but not an error, and the text stays empty.
        QCOMPARE(read.Value(), !expected.isEmpty());
        QCOMPARE(toolPath, expected.isEmpty() ? QString() : folders.PathOf(expected));

        // Nothing else is set: no shared tools folder, no key without a tool.
        QString folder;
        QVERIFY(!reader
                     .GetKeyValue(Registry::kLocalMachine,
                                  "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", folder)
                     .Value());
        Registry::Handle key = 0;
        // GetKeyValue answers false for a missing key and for a missing value alike, so the key is
        // opened directly to tell the two apart.
        const Registry::Status opened = registry->OpenKeyEx(
            Registry::kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", 0,
            Registry::kKeyRead, key);
        QCOMPARE(opened == Registry::kSuccess, !expected.isEmpty());
        // The handle starts at 0 and is closed only if the opening changed it.
        if (key != 0) registry->CloseKey(key);
    }

    // The whole road on this host: the seeded path is what gets started.
    void startsTheSeededTool() {
        // The tool lies in the folder whose name has a space and a letter outside ASCII, so the
        // path must reach the launcher whole, as one entry without quotes.
        const ProgramFolders folders;
        QVERIFY(folders.IsValid());
        folders.Add("first/kinfocenter", true);
        const PathGuard path(folders.SearchPath());
        const std::unique_ptr<Registry> registry = HostRegistry();
        RecordingLauncher launcher;
        fixture::RecordingMessages messages;

        SysInfoLauncher(*registry, launcher, messages).StartSysInfo();

        QCOMPARE(launcher.Programs, QStringList{folders.PathOf("first/kinfocenter")});
        QVERIFY(messages.messages.isEmpty());
    }

    void isReadOnly() {
        // An empty PATH keeps the tools installed on the machine out of this test.
        const PathGuard path(QString{});
        const std::unique_ptr<Registry> registry = HostRegistry();
        Registry::Handle key = 0;
        // The empty path names the root itself, so the refusal comes from the write rights in the
        // mask and not from a missing key. The handle must stay 0.
        QCOMPARE(registry->OpenKeyEx(Registry::kLocalMachine, "", 0, 0x2003F, key),
                 Registry::kAccessDenied);
        QCOMPARE(key, Registry::Handle(0));
    }
#endif
};

GLYPHORIA_REGISTER_TEST(HostRegistryTest);
#include "HostRegistryTest.moc"
