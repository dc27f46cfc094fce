// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The handlers of the settings panel and of the font selector. Each writes
// one or two render settings, or selects the current font, and renders.

#include <algorithm>

#include <QScreen>

#include "base/NumberText.h"
#include "fonts/LetteringText.h"
#include "fonts/SpacingText.h"
#include "mainwindow/frmMain.h"
#include "ui/ReasonText.h"
#include "ui/ScreenPlacement.h"

namespace glyphoria::mainwindow {

namespace {

// Applies the box's text to `value` when it converts; marks the box when not.
template <typename Value>
void ApplyBox(SettingBox* box, const Result<Value>& parsed, Value& value) {
    // When the text does not convert, `value` keeps the last good setting. The handlers render
    // either way, so the picture then shows that earlier setting beside the marked box.
    if (parsed) {
        value = parsed.Value();
        box->ClearMark();
    } else {
        box->MarkInvalid(ui::ReasonText::Shown(parsed.Error()));
    }
}

}  // namespace

// Qt's clicked and activated come from the user's action, so setting a check box or the list from
// code does not run their handlers. A scroll bar's valueChanged also follows setValue: the font
// chooser and EditFont select a font that way, and EditedFontSaved blocks the signal to avoid a
// render in between.
void frmMain::ConnectSettingHandlers() {
    connect(spacingBox_, &SettingBox::lostFocus, this, &frmMain::SpacingBoxLeft);
    connect(leftMarginBox_, &SettingBox::lostFocus, this, &frmMain::LeftMarginBoxLeft);
    connect(upperMarginBox_, &SettingBox::lostFocus, this, &frmMain::UpperMarginBoxLeft);
    connect(indentsButton_, &QRadioButton::clicked, this, &frmMain::IndentsChosen);
    connect(noIndentsButton_, &QRadioButton::clicked, this, &frmMain::NoIndentsChosen);
    connect(zoomBar_, &QScrollBar::valueChanged, this, &frmMain::ZoomBarMoved);
    connect(fontBar_, &QScrollBar::valueChanged, this, &frmMain::FontBarMoved);
    connect(foreColourSwatch_, &ColourSwatch::clicked, this, &frmMain::ChooseForeColour);
    connect(backColourSwatch_, &ColourSwatch::clicked, this, &frmMain::ChooseBackColour);
    connect(transparentBox_, &QCheckBox::clicked, this, &frmMain::TransparentToggled);
    connect(fitToTextBox_, &QCheckBox::clicked, this, &frmMain::FitToTextToggled);
    connect(proportionalBox_, &QCheckBox::clicked, this, &frmMain::ProportionalToggled);
    connect(wrapBox_, &SettingBox::lostFocus, this, &frmMain::WrapBoxLeft);
    connect(alignBox_, &QComboBox::activated, this, &frmMain::AlignmentChosen);
    connect(outlineBox_, &SettingBox::lostFocus, this, &frmMain::OutlineBoxLeft);
    connect(kernBox_, &QCheckBox::clicked, this, &frmMain::KernToggled);
    connect(canvasBox_, &SettingBox::lostFocus, this, &frmMain::CanvasBoxLeft);
    connect(shadowBox_, &SettingBox::lostFocus, this, &frmMain::ShadowBoxLeft);
    connect(tabSizeBox_, &SettingBox::lostFocus, this, &frmMain::TabSizeBoxLeft);
}

void frmMain::SpacingBoxLeft() {
    ApplySpacing();
    Render();
}

// Reads the gaps against state_.CurrentFont, so the font must be selected first. It does not
// render; SpacingBoxLeft and FontBarMoved do that once afterwards. On failure both gaps keep their
// values.
bool frmMain::ApplySpacing() {
    const auto spacing = ParseSpacing(spacingBox_->text(), state_.CurrentFont);
    if (!spacing) {
        spacingBox_->MarkInvalid(ui::ReasonText::Shown(spacing.Error()));
        return false;
    }
    // The pair follows the order of the box's text: "2,1" sets LineGap to 2 and CharGap to 1.
    state_.Settings.LineGap = spacing.Value().first;
    state_.Settings.CharGap = spacing.Value().second;
    spacingBox_->ClearMark();
    return true;
}

void frmMain::LeftMarginBoxLeft() { ApplyMargin(leftMarginBox_, state_.Settings.LeftMargin); }

void frmMain::UpperMarginBoxLeft() { ApplyMargin(upperMarginBox_, state_.Settings.UpperMargin); }

// `margin` refers straight into state_.Settings, so one method serves both boxes. Text that does
// not convert to a 16-bit number leaves it unchanged.
void frmMain::ApplyMargin(SettingBox* box, qint16& margin) {
    const Result<qint16> value = NumberText::ToInt16(box->text());
    if (value) {
        margin = value.Value();
        box->ClearMark();
    } else {
        box->MarkInvalid(ui::ReasonText::Shown(value.Error()));
    }
    Render();
}

void frmMain::IndentsChosen() {
    state_.Settings.NoIndents = false;
    Render();
}

void frmMain::NoIndentsChosen() {
    // Only the flag changes. LineGap and CharGap keep their values, so choosing Indents again
    // brings the same gaps back.
    state_.Settings.NoIndents = true;
    Render();
}

void frmMain::ZoomBarMoved(int position) {
    // The setting has 16 bits, so the bar's range must stay within 32767 or the cast would change
    // the value.
    state_.Settings.Zoom = static_cast<qint16>(position);
    Render();
}

void frmMain::FontBarMoved(int position) {
    // If the font cannot be selected, the spacing, the font line and the picture all stay as they
    // are.
    if (!state_.SelectFont(position)) return;
    // "h" and "w" stand for the current font's height and width, so the box
    // means something new with the new font; numbers stay what they were.
    if (SpacingUsesFontSize(spacingBox_->text())) ApplySpacing();
    ShowFontLine();
    Render();
}

void frmMain::ChooseForeColour() {
    // cdl_ is shared with the file dialogs and the other colour, so the start colour and title are
    // set before each use. On Cancel the setting and the swatch keep their colour.
    cdl_.Color = state_.Settings.ForeColor;
    cdl_.DialogTitle = tr("Foreground colour");
    if (cdl_.ShowColor()) {
        state_.Settings.ForeColor = cdl_.Color;
        foreColourSwatch_->SetBackColor(cdl_.Color);
    }
    Render();
}

void frmMain::ChooseBackColour() {
    cdl_.Color = state_.Settings.BackColor;
    cdl_.DialogTitle = tr("Background colour");
    if (cdl_.ShowColor()) {
        state_.Settings.BackColor = cdl_.Color;
        backColourSwatch_->SetBackColor(cdl_.Color);
        // The output surface holds its own background colour, which must change together with the
        // setting and the swatch, before the render.
        surfaces_.Output.SetBackColor(cdl_.Color);
    }
    Render();
}

// There is no setting to write: SavePicture and SaveFitted read the check box itself.
void frmMain::TransparentToggled() { Render(); }

void frmMain::FitToTextToggled() {
    Render();
    // The picture's size can change with this choice, so the old scroll position is dropped and
    // the view starts at the top left.
    pictureBox_->horizontalScrollBar()->setValue(0);
    pictureBox_->verticalScrollBar()->setValue(0);
}

void frmMain::ProportionalToggled() {
    state_.Settings.Proportional = proportionalBox_->isChecked();
    Render();
}

void frmMain::WrapBoxLeft() {
    ApplyBox(wrapBox_, LetteringText::ParseWrapWidth(wrapBox_->text()), state_.Settings.WrapWidth);
    Render();
}

void frmMain::AlignmentChosen(int index) {
    // The list's entries must stand in the order of the Alignment values. The clamp keeps the cast
    // within 0 to 2: an index of -1 becomes 0.
    state_.Settings.Align = static_cast<Alignment>(std::clamp(index, 0, 2));
    Render();
}

void frmMain::KernToggled() {
    state_.Settings.AutoKern = kernBox_->isChecked();
    Render();
}

void frmMain::OutlineBoxLeft() {
    ApplyBox(outlineBox_, LetteringText::ParseOutline(outlineBox_->text()),
             state_.Settings.Outline);
    Render();
}

void frmMain::ShadowBoxLeft() {
    ApplyBox(shadowBox_, LetteringText::ParseShadow(shadowBox_->text()), state_.Settings.Shadow);
    Render();
}

void frmMain::TabSizeBoxLeft() {
    ApplyBox(tabSizeBox_, LetteringText::ParseTabSize(tabSizeBox_->text()),
             state_.Settings.TabSize);
    Render();
}

// Unlike the other boxes, this one returns without a render when the size is invalid, too large or
// unchanged; canvas_ then stays as it was.
void frmMain::CanvasBoxLeft() {
    const std::optional<PictureSize> size = PictureSize::Parse(canvasBox_->text().trimmed());
    if (!size) {
        canvasBox_->MarkInvalid(tr("not a size WxH of at least 1x1, such as 640x480"));
        return;
    }
    // Four bytes are counted for each pixel: 640x480 takes 1,228,800 bytes. The shift by 20 in the
    // message turns the limit into megabytes.
    if (size->Width * size->Height * 4 > kMaxPreviewBytes) {
        canvasBox_->MarkInvalid(tr("%1 pixels is more than the window keeps (%2 MB); "
                                   "glyphoria-render --size makes larger pictures")
                                    .arg(size->Text())
                                    .arg(kMaxPreviewBytes >> 20));
        return;
    }
    // Cleared before the comparison, so typing the current size again after a mistake removes the
    // mark.
    canvasBox_->ClearMark();
    if (*size == canvas_) return;
    canvas_ = *size;
    surfaces_.Output.Resize(int(size->Width), int(size->Height));
    Render();
    // Comes last because it measures against the new canvas_.
    GrowForCanvas();
}

void frmMain::GrowForCanvas() {
    // What the picture box lacks to show the canvas whole, within the screen.
    const QSize lacking =
        (QSize(int(canvas_.Width), int(canvas_.Height)) - pictureBox_->maximumViewportSize())
            .expandedTo(QSize(0, 0));
    // Negative differences were raised to 0 above, so a canvas that already fits both ways leaves
    // the window alone.
    if (lacking == QSize(0, 0)) return;
    // The picture box takes all the window's growth across, half of it down.
    QSize wanted = size() + QSize(lacking.width(), 2 * lacking.height());
    if (const QScreen* screen = this->screen()) {
        // resize() sets the size without the frame, so the frame is taken off the screen's free
        // area: 1920x1040 with a 16x39 frame leaves 1904x1001.
        const QSize frame = frameGeometry().size() - size();
        wanted = wanted.boundedTo(screen->availableGeometry().size() - frame);
    }
    // The screen's limit can be smaller than the window already is; expandedTo keeps the window
    // from shrinking.
    resize(wanted.expandedTo(size()));
    ui::KeepOnScreen(*this);
}

}  // namespace glyphoria::mainwindow
