// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The folder of the executable as the programs find it without an
// application object, against the application object's own answer.

#include <QCoreApplication>
#include <QTest>

#include "TestRegistry.h"
#include "cli/ProgramStart.h"

using namespace glyphoria::cli;

class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
    void theSystemTellsTheApplicationsFolder() {
#ifndef Q_OS_LINUX
        QSKIP("only Linux tells the folder without an application object");
#endif
        const QString folder = ProgramStart::FolderFromSystem();
        QVERIFY(!folder.isEmpty());
        QCOMPARE(folder, QCoreApplication::applicationDirPath());
    }
};

GLYPHORIA_REGISTER_TEST(ProgramStartTest);
#include "ProgramStartTest.moc"
