// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestRegistry.h"
#include "about/QtProgramLauncher.h"

using namespace glyphoria;
using namespace glyphoria::about;

namespace {

// A script that leaves a file "ran" beside itself when it runs.
QString WriteMarkerScript(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write("#!/bin/sh\n: > \"$(dirname \"$0\")/ran\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

}  // namespace

// The real launcher: the text names one program, nothing more.
class QtProgramLauncherTest : public QObject {
    Q_OBJECT

private slots:
#ifndef Q_OS_WIN
    void startsAProgramWhosePathHasSpaces() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString script = WriteMarkerScript(dir, "system info tool");
        QVERIFY(!script.isEmpty());
        QtProgramLauncher launcher;
        QVERIFY(launcher.StartDetached(script));
        QTRY_VERIFY(QFile::exists(dir.filePath("ran")));
    }

    void refusesWhatIsNoProgram_data() {
        QTest::addColumn<QString>("program");  // <dir> stands for the temporary folder
        QTest::newRow("empty text") << "";
        QTest::newRow("no such file") << "<dir>/missing";
        QTest::newRow("a folder") << "<dir>";
        QTest::newRow("not split into program and argument") << "<dir>/tool extra";
        QTest::newRow("not run through a shell") << "<dir>/tool; <dir>/tool";
        QTest::newRow("not run through a shell, sh") << "/bin/sh -c <dir>/tool";
    }
    void refusesWhatIsNoProgram() {
        QFETCH(QString, program);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(!WriteMarkerScript(dir, "tool").isEmpty());
        QtProgramLauncher launcher;
        QVERIFY(!launcher.StartDetached(program.replace("<dir>", dir.path())));
        QTest::qWait(200);  // a process started by mistake would have left its mark by now
        QVERIFY(!QFile::exists(dir.filePath("ran")));
    }
#endif
};

GLYPHORIA_REGISTER_TEST(QtProgramLauncherTest);
#include "QtProgramLauncherTest.moc"
