// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QTest>

#include "FuzzEntries.h"
#include "TestRegistry.h"

using namespace glyphoria;

namespace {

const QString kFixtures = QStringLiteral(GLYPHORIA_TEST_DATA "/fuzz");

}  // namespace

// Every input the fuzzers were seeded with or found a fault with, through the
// same entry points, in every normal test run.
class FuzzRegressionTest : public QObject {
    Q_OBJECT

private slots:
    void fixtures_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        for (const auto& [target, entry] : FuzzEntries::Targets()) {
            const QDir folder(kFixtures + u'/' + target);
            const QStringList files = folder.entryList(QDir::Files, QDir::Name);
            // A target without fixtures means the folder went missing.
            QVERIFY2(!files.isEmpty(), qPrintable(folder.path()));
            for (const QString& file : files) {
                QTest::newRow(qPrintable(target + u'/' + file)) << target << folder.filePath(file);
            }
        }
    }

    void fixtures() {
        QFETCH(QString, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        std::optional<QString> violation;
        for (const auto& [name, entry] : FuzzEntries::Targets()) {
            if (name == target) violation = (entries_.*entry)(bytes);
        }
        QVERIFY2(!violation, violation ? qPrintable(*violation) : "");
    }

private:
    FuzzEntries entries_;
};

GLYPHORIA_REGISTER_TEST(FuzzRegressionTest);
#include "FuzzRegressionTest.moc"
