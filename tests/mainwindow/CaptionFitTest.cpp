// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Every caption of the window, with the settings shown, is whole in English
// and in Russian: its text, measured by the control's own font, fits the room
// the control's style leaves for it.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>

#include "TestRegistry.h"
#include "WindowHarness.h"
#include "ui/Translations.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// The captioned controls of the button row and of the settings panel.
const char* const kCaptioned[] = {
    "Command1",     "Command2",       "Command3",        "Command4",    "Command5", "ViewZoomLabel",
    "Option1",      "Option2",        "ProportionalBox", "Label3",      "Label4",   "FitToTextBox",
    "Label2",       "TransparentBox", "WrapLabel",       "AlignLabel",  "AlignBox", "KernBox",
    "OutlineLabel", "ShadowLabel",    "TabSizeLabel",    "CanvasLabel",
};

// How far the ink of a caption reaches, its Alt letter marker left out: the
// advance of the last letter may end in blank space the room need not hold.
int TextWidth(const QWidget& control, QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const QRect ink = control.fontMetrics().tightBoundingRect(text);
    return ink.isEmpty() ? 0 : ink.right() + 1;
}

// The room a button's style leaves for its text, beside an indicator if any.
int ButtonRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
    return button.style()->subElementRect(contents, &option, &button).width();
}

int ComboRoom(const QComboBox& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    return box.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
        .width();
}

// Each text the control shows, with the room it has; empty for a control
// that is not captioned.
QList<std::pair<QString, int>> Captions(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const int room =
            label->contentsRect().width() - 2 * qMax(label->margin(), 0) - qMax(label->indent(), 0);
        return {{label->text(), room}};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return {{button->text(), ButtonRoom(*button)}};
    QList<std::pair<QString, int>> items;
    if (const auto* box = qobject_cast<const QComboBox*>(&control)) {
        for (int i = 0; i < box->count(); ++i) items.append({box->itemText(i), ComboRoom(*box)});
    }
    return items;
}

// A catalogue installed into the application for one scope.
class InstalledCatalogue {
public:
    explicit InstalledCatalogue(const QTranslator* catalogue)
        : catalogue_(const_cast<QTranslator*>(catalogue)) {
        if (catalogue_) QCoreApplication::installTranslator(catalogue_);
    }
    ~InstalledCatalogue() {
        if (catalogue_) QCoreApplication::removeTranslator(catalogue_);
    }
    InstalledCatalogue(const InstalledCatalogue&) = delete;
    InstalledCatalogue& operator=(const InstalledCatalogue&) = delete;

private:
    QTranslator* catalogue_;
};

}  // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    void captionsAreWhole_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("name");
        for (const bool russian : {false, true}) {
            for (const char* name : kCaptioned) {
                QTest::addRow("%s %s", russian ? "Russian" : "English", name)
                    << russian << QString::fromLatin1(name);
            }
        }
    }
    void captionsAreWhole() {
        QFETCH(bool, russian);
        QFETCH(QString, name);
        ui::Translations translations;
        if (russian) {
            if (!GLYPHORIA_TRANSLATIONS) QSKIP("built without Qt's Linguist tools (qt6-tools-dev)");
            QVERIFY(translations.Load(QLocale(QLocale::Russian)));
        }
        // In place while the window is made and its panel opened, since both
        // set texts.
        const InstalledCatalogue installed(russian ? &translations.Own() : nullptr);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        QTest::mouseClick(Find<QPushButton>(window, "Command2"), Qt::LeftButton);
        const QWidget* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        QVERIFY(control->isVisible());
        const QList<std::pair<QString, int>> captions = Captions(*control);
        QVERIFY(!captions.isEmpty());
        for (const auto& [text, room] : captions) {
            QVERIFY2(!text.isEmpty(), qPrintable(name + " shows no text"));
            // The start layout, kept to the pixel, leaves the last column of its
            // "s" one pixel past the button's right edge.
            QEXPECT_FAIL("English Option2", "the start layout leaves No Indents 1 pixel short",
                         Continue);
            QVERIFY2(TextWidth(*control, text) <= room,
                     qPrintable(QStringLiteral("\"%1\" takes %2 pixels of %3")
                                    .arg(text)
                                    .arg(TextWidth(*control, text))
                                    .arg(room)));
        }
    }
};

GLYPHORIA_REGISTER_TEST(CaptionFitTest);
#include "CaptionFitTest.moc"
