// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Fonts by sight and the glyph map, beside the font bar: the chooser and the
// bar select the same current font, and a character of the map goes into
// the document at the caret.

#include <QAction>

#include "mainwindow/FontChooser.h"
#include "mainwindow/frmMain.h"
#include "ui/TwipScale.h"

namespace glyphoria::mainwindow {

void frmMain::CreateFontChooser() {
    fontChooser_ = new FontChooser(this);
    fontChooser_->setObjectName(QStringLiteral("FontChooser"));
    fontChooser_->hide();
    connect(fontChooser_, &FontChooser::fontChosen, this,
            [this](int position) { fontBar_->setValue(position); });
    connect(fontChooser_, &FontChooser::characterChosen, this, &frmMain::InsertCharacter);

    auto* toggle = new QAction(tr("&Fonts and characters"), this);
    toggle->setObjectName(QStringLiteral("ShowFontChooser"));
    toggle->setCheckable(true);
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    toggle->setShortcutContext(Qt::WindowShortcut);
    connect(toggle, &QAction::toggled, this, &frmMain::ShowFontChooser);
    // In the picture's menu, and by its keys anywhere in the window.
    pictureBox_->addAction(toggle);
    addAction(toggle);
}

void frmMain::ShowFontChooser(bool shown) {
    if (shown == chooserShown_) return;
    chooserShown_ = shown;
    if (auto* toggle = findChild<QAction*>(QStringLiteral("ShowFontChooser")))
        toggle->setChecked(shown);
    fontChooser_->setVisible(shown);
    SetClientHeight(extended_ ? kExtendedHeight : kCollapsedHeight);
    FollowInChooser();
    PlaceFontChooser();
    if (shown) {
        fontChooser_->Filter()->setFocus(Qt::ShortcutFocusReason);
    } else if (!focusWidget() || !focusWidget()->isVisible()) {
        documentBox_->setFocus(Qt::ShortcutFocusReason);
    }
}

int frmMain::ChooserPixels() const {
    return chooserShown_ ? ui::TwipScale::Pixels(kChooserWidth) : 0;
}

void frmMain::PlaceFontChooser() {
    if (!chooserShown_) return;
    // Right of the font bar, as tall as the window, with the bar's margins.
    const int margin = ui::TwipScale::Pixels(120);
    const int left = fontBar_->geometry().right() + 1 + margin;
    fontChooser_->setGeometry(left, margin, width() - left - margin, height() - 2 * margin);
}

void frmMain::FollowInChooser() {
    if (chooserShown_) fontChooser_->Follow(state_.Fonts, fontBar_->value(), state_.CurrentFont);
}

void frmMain::InsertCharacter(const QString& text) {
    // As typed at the caret: one step to undo, and the Change renders.
    documentBox_->insertPlainText(text);
}

}  // namespace glyphoria::mainwindow
