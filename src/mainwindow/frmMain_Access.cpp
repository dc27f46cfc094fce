// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The window for a keyboard and a screen reader: shortcuts, Enter on buttons
// and setting boxes, the names and descriptions of the controls; and text
// files dropped on the window or the document.

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeDatabase>
#include <QShortcut>
#include <QUrl>
#include <QWheelEvent>

#include "mainwindow/frmMain.h"
#include "ui/PlainText.h"

namespace glyphoria::ui {

namespace {

// A colour as a person says it: a name for the plain ones, else its hex code.
QString ColourName(Colour colour) {
    struct Named {
        QRgb rgb;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {0xFF000000u, QT_TRANSLATE_NOOP("glyphoria::ui::frmMain", "black")},
        {0xFFFFFFFFu, QT_TRANSLATE_NOOP("glyphoria::ui::frmMain", "white")},
        {0xFFFF0000u, QT_TRANSLATE_NOOP("glyphoria::ui::frmMain", "red")},
        {0xFF00FF00u, QT_TRANSLATE_NOOP("glyphoria::ui::frmMain", "green")},
        {0xFF0000FFu, QT_TRANSLATE_NOOP("glyphoria::ui::frmMain", "blue")},
        {0xFFFFFF00u, QT_TRANSLATE_NOOP("glyphoria::ui::frmMain", "yellow")},
        {0xFF00FFFFu, QT_TRANSLATE_NOOP("glyphoria::ui::frmMain", "cyan")},
        {0xFFFF00FFu, QT_TRANSLATE_NOOP("glyphoria::ui::frmMain", "magenta")},
        {0xFF808080u, QT_TRANSLATE_NOOP("glyphoria::ui::frmMain", "grey")},
    };
    const QRgb rgb = ToQRgb(colour);
    for (const Named& named : kNames) {
        if (named.rgb == rgb)
            return QCoreApplication::translate("glyphoria::ui::frmMain", named.name);
    }
    return QColor::fromRgb(rgb).name(QColor::HexRgb).toUpper();
}

void Describe(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    control->setToolTip(
        PlainToolTip(description.isEmpty() ? name : name + QStringLiteral(": ") + description));
}

bool IsEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

void frmMain::CreateShortcuts() {
    const auto shortcut = [this](QKeySequence keys, auto command) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, command);
    };
    // A box being edited applies its text before the command, as it does when
    // the command's button is clicked and takes the focus.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        ApplyFocusedBox();
        Command4_Click();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        ApplyFocusedBox();
        Command3_Click();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { Command1_Click(); });
    shortcut(QKeySequence::ZoomIn, [this] { StepZoom(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { StepZoom(1); });
    shortcut(QKeySequence::ZoomOut, [this] { StepZoom(-1); });
    for (QPushButton* button : {Command1, Command2, Command3, Command4, Command5}) {
        button->installEventFilter(this);
    }
    Text1->viewport()->installEventFilter(this);
    for (SettingBox* box : {Text3, Text4, Text5}) {
        connect(box, &QLineEdit::returnPressed, box, &SettingBox::lostFocus);
    }
}

void frmMain::ApplyFocusedBox() {
    for (SettingBox* box : {Text3, Text4, Text5}) {
        if (box->hasFocus()) emit box->lostFocus();
    }
}

void frmMain::StepZoom(int steps) {
    // Through the bar, so that it shows the zoom and its Change renders.
    HScroll1->setValue(HScroll1->value() + steps);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnter(event)) {
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            button->animateClick();
            return true;
        }
    }
    if (watched == Text1->viewport()) {
        // Files dropped on the document open as Open does; dragged text is
        // the text box's own business.
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (!AcceptsDrop(drag->mimeData())) return false;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (!AcceptsDrop(drop->mimeData())) return false;
                drop->acceptProposedAction();
                OpenDropped(drop->mimeData());
                return true;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (AcceptsDrop(event->mimeData())) event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDrop(event->mimeData())) event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
    if (!AcceptsDrop(event->mimeData())) return;
    event->acceptProposedAction();
    OpenDropped(event->mimeData());
}

bool frmMain::AcceptsDrop(const QMimeData* data) const {
    return data != nullptr && data->hasUrls();
}

void frmMain::OpenDropped(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        messages_.Show(tr("Drop one text file from this computer to open it."), Messages::kWarning);
        return;
    }
    const QString path = urls.first().toLocalFile();
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (file.isDir()) {
        messages_.Show(tr("%1 is a folder, not a text file: nothing was opened.").arg(shown),
                       Messages::kWarning);
        return;
    }
    if (file.exists() && QMimeDatabase().mimeTypeForFile(file).name().startsWith(u"image/")) {
        messages_.Show(tr("%1 is a picture, not a text file: nothing was opened.").arg(shown),
                       Messages::kWarning);
        return;
    }
    OpenDocument(path);
}

void frmMain::DescribeControls() {
    Describe(Text1, tr("Document"), tr("the text drawn in the picture below"));
    Describe(Picture2, tr("Picture"),
             tr("the document in the current font; Ctrl+C copies it, its menu saves it"));
    Describe(Text3, tr("Spacing"),
             tr("line gap, comma, character gap; h is the font's height, w its width"));
    Describe(Text4, tr("Left field"), tr("the left margin in pixels"));
    Describe(Text5, tr("Upper field"), tr("the upper margin in pixels"));
    for (SettingBox* box : {Text3, Text4, Text5}) box->SetHint(box->toolTip());
    Label3->setBuddy(Text4);
    Label4->setBuddy(Text5);
    Label2->setBuddy(HScroll1);
    Describe(Command5, tr("About"), tr("the program's version; closing it starts afresh"));
    Describe(Command4, tr("Open"), tr("reads a text file into the document (Ctrl+O)"));
    Describe(Command3, tr("Save"), tr("writes the picture to a BMP or PNG file (Ctrl+S)"));
    Describe(Command1, tr("Exit"), tr("ends the program (Ctrl+Q)"));
    Describe(Option1, tr("Indents"), tr("the gaps of the spacing box apply"));
    Describe(Option2, tr("No Indents"), tr("characters and lines edge to edge"));
    Describe(FitToTextBox, tr("Fit to text"),
             tr("the picture sized to the whole text; Save and Copy take all of it"));
    Describe(ProportionalBox, tr("Proportional"),
             tr("the font's own advances, offsets and kerning where it has them, else each "
                "character as wide as its ink; plus the character gap"));
    Describe(TransparentBox, tr("Transparent"),
             tr("background transparent in PNG files and on the clipboard; BMP files stay "
                "opaque"));
    DescribeState();
}

void frmMain::DescribeState() {
    const int font = VScroll1->value();
    Describe(VScroll1,
             tr("Font %1 of %2: %3").arg(font).arg(state_.FontCount()).arg(state_.CurrentFont.Name),
             QString());
    Describe(Picture3, tr("Foreground colour: %1").arg(ColourName(Picture3->BackColor())),
             QString());
    Describe(Picture4, tr("Background colour: %1").arg(ColourName(Picture4->BackColor())),
             QString());
    const QString zoom = tr("%1x").arg(HScroll1->value());
    Describe(HScroll1, tr("Zoom %1").arg(zoom), QString());
    ZoomValueLabel->setText(zoom);
    Describe(Command2, extended_ ? tr("Less") : tr("More"),
             extended_ ? tr("hides the settings") : tr("shows the settings"));
}

}  // namespace glyphoria::ui
