// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The handlers of the settings panel and of the font selector. Each writes
// one or two render settings, or selects the current font, and renders.

#include "base/NumberText.h"
#include "fonts/SpacingText.h"
#include "mainwindow/frmMain.h"

namespace glyphoria::ui {

// The option buttons and check boxes use clicked, which setChecked does not emit, so code can set
// them without a render. The two scroll bars use valueChanged, which also follows setValue;
// StepZoom depends on that.
void frmMain::ConnectSettingHandlers() {
    connect(Text3, &SettingBox::lostFocus, this, &frmMain::Text3_LostFocus);
    connect(Text4, &SettingBox::lostFocus, this, &frmMain::Text4_LostFocus);
    connect(Text5, &SettingBox::lostFocus, this, &frmMain::Text5_LostFocus);
    connect(Option1, &QRadioButton::clicked, this, &frmMain::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmMain::Option2_Click);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmMain::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmMain::VScroll1_Change);
    connect(Picture3, &ColourSwatch::clicked, this, &frmMain::Picture3_Click);
    connect(Picture4, &ColourSwatch::clicked, this, &frmMain::Picture4_Click);
    connect(TransparentBox, &QCheckBox::clicked, this, &frmMain::TransparentBox_Click);
    connect(FitToTextBox, &QCheckBox::clicked, this, &frmMain::FitToTextBox_Click);
    connect(ProportionalBox, &QCheckBox::clicked, this, &frmMain::ProportionalBox_Click);
    connect(Picture2, &PictureBox::zoomStep, this, &frmMain::StepZoom);
}

// Renders even when the text was refused, with the gaps that applied before.
void frmMain::Text3_LostFocus() {
    ApplySpacing();
    Render();
}

// Both gaps change together or not at all. With a font 16 pixels high, "h,1" gives a line gap of
// 16 and a character gap of 1.
bool frmMain::ApplySpacing() {
    const auto spacing = ParseSpacing(Text3->text(), state_.CurrentFont);
    if (!spacing) {
        Text3->MarkInvalid(spacing.Error().Description);
        return false;
    }
    state_.Settings.LineGap = spacing.Value().first;
    state_.Settings.CharGap = spacing.Value().second;
    Text3->ClearMark();
    return true;
}

void frmMain::Text4_LostFocus() { ApplyMargin(Text4, state_.Settings.LeftField); }

void frmMain::Text5_LostFocus() { ApplyMargin(Text5, state_.Settings.UpperField); }

// The margin is a reference into the render settings, so writing it is all that is needed. Text
// that does not convert leaves the old margin in force and marks the box.
void frmMain::ApplyMargin(SettingBox* box, qint16& margin) {
    const Result<qint16> value = NumberText::ToInt16(box->text());
    if (value) {
        margin = value.Value();
        box->ClearMark();
    } else {
        box->MarkInvalid(value.Error().Description);
    }
    Render();
}

// Only the switch changes; LineGap and CharGap keep their values, so the gaps return as they were
// after No Indents.
void frmMain::Option1_Click() {
    state_.Settings.NoIndents = false;
    Render();
}

void frmMain::Option2_Click() {
    state_.Settings.NoIndents = true;
    Render();
}

void frmMain::HScroll1_Change(int position) {
    state_.Settings.Zoom = static_cast<qint16>(position);
    Render();
}

void frmMain::VScroll1_Change(int position) {
    // The font must be selected first, because ApplySpacing and the font line read CurrentFont.
    // When the selection fails, nothing is redrawn.
    if (!state_.SelectFont(position)) return;
    // "h" and "w" stand for the current font's height and width, so the box
    // means something new with the new font; numbers stay what they were.
    if (SpacingUsesFontSize(Text3->text())) ApplySpacing();
    ShowFontLine();
    Render();
}

void frmMain::Picture3_Click() {
    cdl_.Color = state_.Settings.ForeColor;
    cdl_.DialogTitle = tr("Foreground colour");
    // The dialog starts from the present colour and leaves its choice in cdl_.Color; on cancel the
    // setting and the patch stay.
    if (cdl_.ShowColor()) {
        state_.Settings.ForeColor = cdl_.Color;
        Picture3->SetBackColor(cdl_.Color);
    }
    Render();
}

void frmMain::Picture4_Click() {
    cdl_.Color = state_.Settings.BackColor;
    cdl_.DialogTitle = tr("Background colour");
    if (cdl_.ShowColor()) {
        state_.Settings.BackColor = cdl_.Color;
        Picture4->SetBackColor(cdl_.Color);
        // The render surface holds its own background colour, apart from the setting and the
        // patch, so all three are set together.
        surfaces_.Picture2.SetBackColor(cdl_.Color);
    }
    Render();
}

// No render setting is written: SaveFitted and Command3_Click read the tick from the box itself.
void frmMain::TransparentBox_Click() { Render(); }

// The scroll bars are reset after the render, once the new picture is in place, so that it shows
// from its upper left corner.
void frmMain::FitToTextBox_Click() {
    Render();
    Picture2->horizontalScrollBar()->setValue(0);
    Picture2->verticalScrollBar()->setValue(0);
}

void frmMain::ProportionalBox_Click() {
    state_.Settings.Proportional = ProportionalBox->isChecked();
    Render();
}

}  // namespace glyphoria::ui
