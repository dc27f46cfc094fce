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

namespace glyphoria::mainwindow {

namespace {

// A colour as a person says it: a name for the plain ones, else its hex code.
QString ColourName(Colour colour) {
    struct Named {
        QRgb rgb;
        const char* name;
    };
    // The names are only marked for translation here; ColourName looks up the one it needs at run
    // time with translate(). Both must use the same context string, or the lookup finds nothing
    // and returns the English name.
    static constexpr Named kNames[] = {
        {0xFF000000u, QT_TRANSLATE_NOOP("glyphoria::mainwindow::frmMain", "black")},
        {0xFFFFFFFFu, QT_TRANSLATE_NOOP("glyphoria::mainwindow::frmMain", "white")},
        {0xFFFF0000u, QT_TRANSLATE_NOOP("glyphoria::mainwindow::frmMain", "red")},
        {0xFF00FF00u, QT_TRANSLATE_NOOP("glyphoria::mainwindow::frmMain", "green")},
        {0xFF0000FFu, QT_TRANSLATE_NOOP("glyphoria::mainwindow::frmMain", "blue")},
        {0xFFFFFF00u, QT_TRANSLATE_NOOP("glyphoria::mainwindow::frmMain", "yellow")},
        {0xFF00FFFFu, QT_TRANSLATE_NOOP("glyphoria::mainwindow::frmMain", "cyan")},
        {0xFFFF00FFu, QT_TRANSLATE_NOOP("glyphoria::mainwindow::frmMain", "magenta")},
        {0xFF808080u, QT_TRANSLATE_NOOP("glyphoria::mainwindow::frmMain", "grey")},
    };
    const QRgb rgb = ToRgb(colour);
    for (const Named& named : kNames) {
        // The whole QRgb is compared, alpha byte included, so an entry matches a colour only when
        // ToRgb gives it alpha 0xFF.
        if (named.rgb == rgb)
            return QCoreApplication::translate("glyphoria::mainwindow::frmMain", named.name);
    }
    // HexRgb leaves the alpha out and name() writes lower case, so 0xFFC0A020 is read as
    // "#C0A020".
    return QColor::fromRgb(rgb).name(QColor::HexRgb).toUpper();
}

// Gives a control its spoken name, its spoken description and a tooltip made of both, such as
// "Exit: ends the program (Ctrl+Q)"; with an empty description the tooltip is the name alone. A
// later call replaces all three texts, which is how DescribeState refreshes them.
void Describe(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    control->setToolTip(
        ui::PlainToolTip(description.isEmpty() ? name : name + QStringLiteral(": ") + description));
}

// The type is checked first because the cast is valid for key events only. Key_Return is the main
// keyboard's key and Key_Enter the keypad's; modifiers are not looked at.
bool IsEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Sets up the shortcuts, the event filters and Enter in the setting boxes. The controls must exist
// before this runs, as their pointers are used at once.
void frmMain::CreateShortcuts() {
    const auto shortcut = [this](QKeySequence keys, auto command) {
        // The window owns each QShortcut as its parent. The default context is the window, so the
        // keys work whichever of its controls has the focus.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, command);
    };
    // A box being edited applies its text before the command, as it does when
    // the command's button is clicked and takes the focus.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        ApplyFocusedBox();
        ChooseDocument();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        ApplyFocusedBox();
        SavePicture();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ExitProgram(); });
    // The view zoom: how large the picture is shown, never what is saved.
    shortcut(QKeySequence::ZoomIn, [this] { pictureBox_->StepView(1); });
    // On many keyboards plus is Shift with the equals key; this binding zooms in without Shift.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { pictureBox_->StepView(1); });
    shortcut(QKeySequence::ZoomOut, [this] { pictureBox_->StepView(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { pictureBox_->SetView(ViewZoom::Fit()); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { pictureBox_->SetView(ViewZoom()); });
    // Outside a dialog Enter does not by default press a QPushButton, though Space does;
    // eventFilter turns Enter into a click for the buttons listed here.
    for (QPushButton* button : {exitButton_, moreButton_, saveButton_, openButton_, aboutButton_}) {
        button->installEventFilter(this);
    }
    // A scroll area gets its drag and drop events on the viewport, so a filter on documentBox_
    // itself would not see them.
    documentBox_->viewport()->installEventFilter(this);
    for (SettingBox* box : {spacingBox_, leftMarginBox_, upperMarginBox_, wrapBox_, outlineBox_,
                            shadowBox_, tabSizeBox_, canvasBox_}) {
        // Enter emits the box's own lostFocus signal while the focus stays where it is, so the
        // handler that runs on leaving the box applies the text now.
        connect(box, &QLineEdit::returnPressed, box, &SettingBox::lostFocus);
    }
}

// A shortcut does not move the focus, so the text of a box being edited may not have reached the
// settings yet. Emitting lostFocus runs the box's handler before this returns. Text that does not
// convert marks the box, and the command goes on with the earlier value. The same eight boxes are
// listed in CreateShortcuts and DescribeControls; a new box belongs in all three lists.
void frmMain::ApplyFocusedBox() {
    for (SettingBox* box : {spacingBox_, leftMarginBox_, upperMarginBox_, wrapBox_, outlineBox_,
                            shadowBox_, tabSizeBox_, canvasBox_}) {
        if (box->hasFocus()) emit box->lostFocus();
    }
}

// Returning true consumes the event; false lets the watched control handle it as usual. Enter on
// anything but a button falls through to the checks below.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnter(event)) {
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            // The button is shown pressed and clicked a moment later, so its command runs from the
            // event loop after this filter has returned. The key is consumed so that the button
            // does not handle it as well.
            button->animateClick();
            return true;
        }
    }
    if (watched == documentBox_->viewport()) {
        // Files dropped on the document open as Open does; dragged text is
        // the text box's own business.
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
                auto* drag = static_cast<QDragMoveEvent*>(event);
                // False hands a drag without URLs, such as selected text, to the text box.
                if (!AcceptsDrop(drag->mimeData())) return false;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (!AcceptsDrop(drop->mimeData())) return false;
                drop->acceptProposedAction();
                // The drop counts as handled even when OpenDropped refuses the file; otherwise the
                // text box would go on to treat it as its own drop.
                OpenDropped(drop->mimeData());
                return true;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Serves drags over the window outside the document's viewport. A drag not accepted here is
// refused for the window, and no drop follows.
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

// Looks only for URLs. Their number, place and kind are left to OpenDropped, so a web link or two
// files are accepted as a drag and then answered with a message that says why nothing opened.
bool frmMain::AcceptsDrop(const QMimeData* data) const {
    return data != nullptr && data->hasUrls();
}

// Each refusal shows a warning and returns before OpenDocument, so the document stays as it was.
// The data must have passed AcceptsDrop, since it is used here without a null check.
void frmMain::OpenDropped(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    // The count is tested first because first() needs a list that is not empty; toLocalFile()
    // below gives a path only for a local file.
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        messages_.Show(tr("Drop one text file from this computer to open it."),
                       ui::Messages::kWarning);
        return;
    }
    const QString path = urls.first().toLocalFile();
    const QFileInfo file(path);
    // The native separators are for the messages; the loader gets the path as Qt writes it.
    const QString shown = QDir::toNativeSeparators(path);
    if (file.isDir()) {
        messages_.Show(tr("%1 is a folder, not a text file: nothing was opened.").arg(shown),
                       ui::Messages::kWarning);
        return;
    }
    // A path that does not exist skips this test and goes on to OpenDocument, which reports the
    // failure to load. The type's name decides, so an SVG file, image/svg+xml, counts as a picture
    // although it holds text.
    if (file.exists() && QMimeDatabase().mimeTypeForFile(file).name().startsWith(u"image/")) {
        messages_.Show(tr("%1 is a picture, not a text file: nothing was opened.").arg(shown),
                       ui::Messages::kWarning);
        return;
    }
    OpenDocument(path);
}

// Sets the texts that stay the same while the program runs, then calls DescribeState for those
// that follow the settings.
void frmMain::DescribeControls() {
    Describe(documentBox_, tr("Document"), tr("the text drawn in the picture below"));
    Describe(spacingBox_, tr("Spacing"),
             tr("line gap, comma, character gap; h is the font's height, w its width"));
    Describe(leftMarginBox_, tr("Left field"), tr("the left margin in pixels"));
    Describe(upperMarginBox_, tr("Upper field"), tr("the upper margin in pixels"));
    Describe(wrapBox_, tr("Wrap at"),
             tr("lines break at spaces to stay within this many pixels; 0: the text's own "
                "lines; picture: the picture's width"));
    Describe(kernBox_, tr("Kerning"),
             tr("with Proportional, neighbouring characters brought together by their ink"));
    Describe(outlineBox_, tr("Outline"),
             tr("colour, width and 4 or 8 neighbours, such as black,1,8; empty: none"));
    Describe(shadowBox_, tr("Shadow"),
             tr("colour and offset right and down, such as gray,1,1; empty: none"));
    Describe(canvasBox_, tr("Canvas"),
             tr("the picture's width x height before the zoom, such as 640x480; Fit to text "
                "sizes it to the text instead"));
    Describe(alignBox_, tr("Alignment"),
             tr("each line to the left, centred or to the right, within the wrap width"));
    Describe(tabSizeBox_, tr("Tab size"),
             tr("a tab advances to the next multiple of this many character cells, 1 to %1")
                 .arg(RenderSettings::kMaxTabSize));
    // The hint is the tooltip that Describe composed above, so this loop must come after the boxes
    // are described.
    for (SettingBox* box : {spacingBox_, leftMarginBox_, upperMarginBox_, wrapBox_, outlineBox_,
                            shadowBox_, tabSizeBox_, canvasBox_})
        box->SetHint(box->toolTip());
    // A label's mnemonic moves the focus to its buddy, which makes the box reachable by keyboard
    // from the label's text.
    wrapLabel_->setBuddy(wrapBox_);
    outlineLabel_->setBuddy(outlineBox_);
    shadowLabel_->setBuddy(shadowBox_);
    tabSizeLabel_->setBuddy(tabSizeBox_);
    canvasLabel_->setBuddy(canvasBox_);
    alignLabel_->setBuddy(alignBox_);
    leftMarginLabel_->setBuddy(leftMarginBox_);
    upperMarginLabel_->setBuddy(upperMarginBox_);
    zoomLabel_->setBuddy(zoomBar_);
    Describe(aboutButton_, tr("About"), tr("the program's version; closing it starts afresh"));
    Describe(openButton_, tr("Open"), tr("reads a text file into the document (Ctrl+O)"));
    Describe(saveButton_, tr("Save"), tr("writes the picture to a BMP or PNG file (Ctrl+S)"));
    Describe(exitButton_, tr("Exit"), tr("ends the program (Ctrl+Q)"));
    Describe(indentsButton_, tr("Indents"), tr("the gaps of the spacing box apply"));
    Describe(noIndentsButton_, tr("No Indents"), tr("characters and lines edge to edge"));
    Describe(fitToTextBox_, tr("Fit to text"),
             tr("the picture sized to the whole text; Save and Copy take all of it"));
    Describe(proportionalBox_, tr("Proportional"),
             tr("the font's own advances, offsets and kerning where it has them, else each "
                "character as wide as its ink; plus the character gap"));
    Describe(transparentBox_, tr("Transparent"),
             tr("background transparent in PNG files and on the clipboard; BMP files stay "
                "opaque"));
    DescribeState();
}

// Rebuilds the texts that hold current values. They do not update themselves: it must run again
// after a change to the picture size, font, colours, zoom or panel, as ToggleSettingsPanel does
// after switching extended_.
void frmMain::DescribeState() {
    // The picture as Save writes it: with Fit to text the whole text's.
    const qint64 width = job_ ? job_->Width() : surfaces_.Output.Image().Width();
    // Without a job the size comes from the output surface, so this can run before there is one.
    const qint64 height = job_ ? job_->Height() : surfaces_.Output.Image().Height();
    Describe(pictureBox_, tr("Picture"),
             tr("%1 x %2 pixels, the document in the current font; Ctrl+C copies it, its menu "
                "saves it")
                 .arg(width)
                 .arg(height));
    // The bar counts fonts from 1, so its value is read out as it stands, as in "Font 3 of 12".
    // The font's name is filled in last, so a percent sign in it is not taken for a placeholder.
    const int font = fontBar_->value();
    Describe(fontBar_,
             tr("Font %1 of %2: %3").arg(font).arg(state_.FontCount()).arg(state_.CurrentFont.Name),
             QString());
    Describe(foreColourSwatch_,
             tr("Foreground colour: %1").arg(ColourName(foreColourSwatch_->BackColor())),
             QString());
    Describe(backColourSwatch_,
             tr("Background colour: %1").arg(ColourName(backColourSwatch_->BackColor())),
             QString());
    // One text, such as "2x", serves both the bar's spoken name and the visible label, so the two
    // agree.
    const QString zoom = tr("%1x").arg(zoomBar_->value());
    Describe(zoomBar_, tr("Zoom %1").arg(zoom), QString());
    zoomValueLabel_->setText(zoom);
    // The spoken name leaves out the mnemonic and arrows of the button's own text; both follow
    // extended_.
    Describe(moreButton_, extended_ ? tr("Less") : tr("More"),
             extended_ ? tr("hides the settings") : tr("shows the settings"));
}

}  // namespace glyphoria::mainwindow
