// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "TestRegistry.h"
#include "app/QtCommonDialog.h"

using namespace glyphoria;
using namespace glyphoria::app;

// Checks how QtCommonDialog turns its "description|pattern" filter text into Qt's name filters,
// and how its save dialog settles the name and type picked. ShowSave blocks until the dialog
// closes, so each dialog test queues a callback first; it runs in the dialog's event loop, finds
// Qt's own widgets by object name, acts as the user and accepts. A flag set in the callback proves
// that it got that far. When the widgets are not found the dialog is rejected, so that ShowSave
// returns and the test fails instead of hanging.
class QtCommonDialogTest : public QObject {
    Q_OBJECT

private slots:
    void filtersTakeQtsForm_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The pattern after the bar ends up in the brackets, and the brackets already in the
        // description are not doubled.
        QTest::newRow("text files")
            << "Text Files(*.txt)|*.txt" << QStringList{"Text Files (*.txt)"};
        QTest::newRow("bitmap") << "Bitmap(*.bmp)|*.bmp" << QStringList{"Bitmap (*.bmp)"};
        QTest::newRow("two pairs") << "Text Files(*.txt)|*.txt|All files|*.*"
                                   << QStringList{"Text Files (*.txt)", "All files (*.*)"};
        // Semicolons between patterns become the spaces Qt expects.
        QTest::newRow("several patterns")
            << "Pictures|*.bmp;*.png" << QStringList{"Pictures (*.bmp *.png)"};
        QTest::newRow("description without pattern") << "Lonely" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void filtersTakeQtsForm() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(QtCommonDialog::ToQtFilters(filter), expected);
    }

    // Qt's dialog renames "pic1.bmp" to "pic1.png" when the user picks the
    // PNG type; the choice comes back as FilterIndex.
    void theSaveDialogRenamesWhenTheTypeChanges() {
        QTemporaryDir dir;
        QtCommonDialog cdl;
        cdl.Filter = QStringLiteral("Bitmap(*.bmp)|*.bmp|PNG image(*.png)|*.png");
        cdl.FileName = dir.filePath("pic1.bmp");
        bool picked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* types = dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
            if (types == nullptr) {
                if (dialog) dialog->reject();
                return;
            }
            // Setting the index from code does not send activated, which Qt keeps for the user's
            // own choices, so the next line sends it.
            types->setCurrentIndex(1);
            emit types->activated(1);  // as a user's choice does
            picked = true;
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(cdl.ShowSave());
        QVERIFY(picked);
        QCOMPARE(cdl.FileName, dir.filePath("pic1.png"));
        // FilterIndex counts from 1, so row 1 of the type list comes back as 2.
        QCOMPARE(cdl.FilterIndex, 2);
    }

    // A name typed without an extension gets the chosen type's, so that the
    // file is found again by its type and the replace question asks about
    // the real name.
    void aNameWithoutExtensionGetsTheChosenTypes_data() {
        QTest::addColumn<int>("type");  // 0-based row of the type list
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("bitmap") << 0 << "pic2"
                                << "pic2.bmp";
        QTest::newRow("png") << 1 << "pic2"
                             << "pic2.png";
        // PNG is chosen, but a name that already has an extension gets no second one.
        QTest::newRow("an extension of its own stays") << 1 << "pic2.picture"
                                                       << "pic2.picture";
    }
    void aNameWithoutExtensionGetsTheChosenTypes() {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        QtCommonDialog cdl;
        cdl.Filter = QStringLiteral("Bitmap(*.bmp)|*.bmp|PNG image(*.png)|*.png");
        cdl.FileName = dir.filePath("pic1.bmp");
        bool typedIn = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* types = dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
            auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (types == nullptr || name == nullptr) {
                if (dialog) dialog->reject();
                return;
            }
            types->setCurrentIndex(type);
            emit types->activated(type);  // both, as a user's choice sends them
            emit types->textActivated(types->itemText(type));
            // Typed after the type is chosen, because a change of type can rewrite the name in the
            // field, as the test above shows.
            name->setText(typed);
            typedIn = true;
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(cdl.ShowSave());
        QVERIFY(typedIn);
        // The bare typed name lands in the folder of the name the dialog opened with, so "pic2"
        // with row 0 becomes pic2.bmp in the temporary folder.
        QCOMPARE(cdl.FileName, dir.filePath(saved));
    }
};

GLYPHORIA_REGISTER_TEST(QtCommonDialogTest);
#include "QtCommonDialogTest.moc"
