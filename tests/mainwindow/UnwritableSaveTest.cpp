// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <sys/stat.h>

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFonts.h"
#include "HostileFiles.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "WindowHarness.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Saves a picture through the window to places that must refuse it, then checks that the user is
// told and that nothing on the disk has changed. Each test prepares the target, scripts its path
// into the harness's dialog, clicks Command3 and reads the recorded messages. The state to compare
// with has to be set up before the click. The content here need not be a real picture, as it is
// only compared byte for byte.
const QByteArray kOldContent = "an older picture, to be kept";

// stat follows symbolic links, so a link to a device counts as one. A path that does not exist
// makes stat fail and gives false.
bool IsCharacterDevice(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

// The names in a folder, hidden ones too: a half-written picture would show.
QStringList Entries(const QString& folder) {
    // Sorted by name so that two listings can be compared directly. A missing folder gives an
    // empty list, the same as an empty one.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Hidden files named after the target, as a picture being written is.
QStringList TemporariesBeside(const QString& target) {
    // For /dev/null this looks in /dev for names matching ".null*".
    const QFileInfo info(target);
    return QDir(info.path())
        .entryList({"." + info.fileName() + "*"}, QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

class UnwritableSaveTest : public QObject {
    Q_OBJECT

private slots:
    void saveToAnUnwritableFolderKeepsWhatIsThere_data() {
        QTest::addColumn<QString>("name");     // inside the temporary folder
        QTest::addColumn<bool>("readOnly");    // the picture's folder made read-only
        QTest::addColumn<bool>("oldPicture");  // a file of that name there before
        QTest::newRow("read-only folder, new name") << "locked/pic.bmp" << true << false;
        QTest::newRow("read-only folder, old picture") << "locked/pic.bmp" << true << true;
        QTest::newRow("read-only folder, PNG") << "locked/pic.png" << true << true;
        QTest::newRow("folder missing") << "gone/deeper/pic.bmp" << false << false;
        QTest::newRow("folder missing, PNG") << "gone/pic.png" << false << false;
    }

    void saveToAnUnwritableFolderKeepsWhatIsThere() {
        QFETCH(QString, name);
        QFETCH(bool, readOnly);
        QFETCH(bool, oldPicture);
#ifdef Q_OS_UNIX
        // The superuser may write to a read-only folder, so the save would succeed and the row
        // would prove nothing.
        if (readOnly && ::geteuid() == 0) QSKIP("folder permissions do not bind the superuser");
#else
        if (readOnly) QSKIP("folder permissions are a Unix matter here");
#endif
        QTemporaryDir files;
        const QString path = files.filePath(name);
        const QString folder = QFileInfo(path).path();
        // Only the read-only rows get their folder. In the others it stays missing, which is what
        // they test.
        if (readOnly) QVERIFY(QDir().mkpath(folder));
        // Has to be written before the folder is locked below, as no file could be added
        // afterwards.
        if (oldPicture) QVERIFY(WriteFile(path, kOldContent));
        const QStringList entriesBefore = Entries(folder);
        // QTemporaryDir cannot empty a folder it may not write to. The guard is declared after it
        // and so runs first, on an early return from a failed check as well. Where the folder is
        // missing the call just fails, and its result is ignored.
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (readOnly) {
            // Only the right to write is taken away. Reading and entering stay, so the folder can
            // still be listed and the old picture compared.
            QVERIFY(QFile::setPermissions(
                folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
        }
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        harness.dialog.Script({true, path});
        // Attached after the window is shown, so it counts only the renders that follow the click.
        QSignalSpy renders(&window, &frmMain::rendered);

        Find<QPushButton>(window, "Command3")->click();

        QCOMPARE(renders.count(), 1);
        // Exactly one message, which also makes at(0) below valid.
        QCOMPARE(harness.messages.events, QStringList({"show"}));
        const fixture::RecordingMessages::Message& message = harness.messages.messages.at(0);
        QVERIFY2(message.text.contains(QDir::toNativeSeparators(path)), qPrintable(message.text));
        QCOMPARE(message.style, ui::Messages::kCritical);
        QCOMPARE(QFileInfo::exists(path), oldPicture);
        if (oldPicture) QCOMPARE(ReadFile(path), kOldContent);
        QCOMPARE(Entries(folder), entriesBefore);
        // Two empty listings cannot tell a missing folder from one newly made, so this checks that
        // the save did not create the path.
        if (!readOnly) QVERIFY(!QFileInfo::exists(files.filePath("gone")));
    }

    void saveRefusesADevice_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("throughLink");  // saved to a symbolic link to the device
        // This device swallows whatever is written, so a plain write to it would look like a
        // successful save.
        QTest::newRow("/dev/null") << "/dev/null" << false;
        // Here every write fails for lack of space, so a refusal could also come from the write
        // itself.
        QTest::newRow("/dev/full") << "/dev/full" << false;
        QTest::newRow("link to /dev/null") << "/dev/null" << true;
    }

    void saveRefusesADevice() {
        QFETCH(QString, device);
        QFETCH(bool, throughLink);
        if (!IsCharacterDevice(device)) QSKIP("this system has no such device");
        QTemporaryDir files;
        const QString link = files.filePath("pic.bmp");
        if (throughLink) QVERIFY(QFile::link(device, link));
        const QString path = throughLink ? link : device;
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        harness.dialog.Script({true, path});

        Find<QPushButton>(window, "Command3")->click();

        QCOMPARE(harness.messages.events, QStringList({"show"}));
        const fixture::RecordingMessages::Message& message = harness.messages.messages.at(0);
        QVERIFY2(message.text.contains(path), qPrintable(message.text));
        QCOMPARE(message.style, ui::Messages::kCritical);
        // A save that writes a temporary file and renames it over the target would leave an
        // ordinary file in the device's place if the user has the rights.
        QVERIFY(IsCharacterDevice(device));
        QVERIFY(TemporariesBeside(device).isEmpty());
        if (throughLink) {
            // The link has to survive as a link: replacing it with a picture would leave the
            // device intact but still count as a save.
            QCOMPARE(QFileInfo(link).symLinkTarget(), device);
            QCOMPARE(Entries(files.path()), QStringList({"pic.bmp"}));
        }
    }
};

GLYPHORIA_REGISTER_TEST(UnwritableSaveTest);
#include "UnwritableSaveTest.moc"
