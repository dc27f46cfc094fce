/*
 * Checks how QtCommonDialog::ToQtFilters turns bar-separated pairs of description and pattern into
 * one Qt name filter per pair, comparing the whole list for each data row.
 */
#include <QTest>

#include "QtCommonDialog.h"
#include "TestRegistry.h"

class QtCommonDialogTest : public QObject {
    Q_OBJECT

private slots:
    void filtersTakeQtsForm_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // A pattern already bracketed in the description is not repeated; the result has it once,
        // after a space.
        QTest::newRow("text files")
            << "Text Files(*.txt)|*.txt" << QStringList{"Text Files (*.txt)"};
        QTest::newRow("bitmap") << "Bitmap(*.bmp)|*.bmp" << QStringList{"Bitmap (*.bmp)"};
        QTest::newRow("two pairs") << "Text Files(*.txt)|*.txt|All files|*.*"
                                   << QStringList{"Text Files (*.txt)", "All files (*.*)"};
        QTest::newRow("several patterns")
            << "Pictures|*.bmp;*.png" << QStringList{"Pictures (*.bmp *.png)"};
        // A description with no pattern after it gives no entry.
        QTest::newRow("description without pattern") << "Lonely" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void filtersTakeQtsForm() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(QtCommonDialog::ToQtFilters(filter), expected);
    }
};

GLYPHORIA_REGISTER_TEST(QtCommonDialogTest);
#include "QtCommonDialogTest.moc"
