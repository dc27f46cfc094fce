// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The way from the main window into the font editor, and the picture that
// follows the font as it is edited.

#include <QAction>
#include <QSignalBlocker>

#include "fonts/FontLoader.h"
#include "mainwindow/frmMain.h"

namespace glyphoria::mainwindow {

void frmMain::CreateEditorActions() {
    auto* edit = new QAction(tr("&Edit font…"), this);
    edit->setObjectName(QStringLiteral("EditFont"));
    edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    edit->setShortcutContext(Qt::WindowShortcut);
    connect(edit, &QAction::triggered, this, [this] { EditFont(); });
    auto* make = new QAction(tr("&New font…"), this);
    make->setObjectName(QStringLiteral("NewFont"));
    make->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    make->setShortcutContext(Qt::WindowShortcut);
    connect(make, &QAction::triggered, this, [this] { MakeEditor()->NewFont(); });
    // In the picture's menu, and by their keys anywhere in the window.
    for (QAction* action : {edit, make}) {
        pictureBox_->addAction(action);
        addAction(action);
    }
}

fonteditor::FontEditor* frmMain::MakeEditor() {
    if (!editor_) {
        editor_ =
            new fonteditor::FontEditor(FontFolders::UserFolder(), cdl_, *editorQuestions_, this);
        connect(editor_, &fonteditor::FontEditor::edited, this, &frmMain::ShowEditedFont);
        connect(editor_, &fonteditor::FontEditor::saved, this, &frmMain::EditedFontSaved);
        connect(editor_, &fonteditor::FontEditor::closed, this, &frmMain::EditorClosed);
    }
    editor_->SetDocument(DocumentText());
    editor_->show();
    editor_->raise();
    editor_->activateWindow();
    return editor_;
}

fonteditor::FontEditor* frmMain::EditFont() {
    // Another font's unsaved changes are asked about before it is left.
    if (editor_ && editor_->isVisible() && editor_->StripPath() != state_.CurrentFont.BitmapPath &&
        !editor_->close()) {
        return editor_;
    }
    const FontRecord font = state_.CurrentFont;
    fonteditor::FontEditor* editor = MakeEditor();
    if (editor->StripPath() != font.BitmapPath && !editor->OpenFont(font)) {
        editor->hide();
        return nullptr;
    }
    return editor;
}

fonteditor::FontEditor* frmMain::EditFont(const QString& name) {
    for (int k = 1; k <= state_.FontCount(); ++k) {
        if (state_.Fonts[k - 1].Name.compare(name, Qt::CaseInsensitive) == 0) {
            fontBar_->setValue(k);
            return EditFont();
        }
    }
    return nullptr;
}

void frmMain::ShowEditedFont(const FontRecord& font, const PixelImage& strip) {
    editedFont_ = font;
    strips_.Hold(font.BitmapPath, strip);
    if (state_.CurrentFont.BitmapPath == font.BitmapPath) Render();
}

void frmMain::UseEditedFont() {
    if (!editedFont_ || state_.CurrentFont.BitmapPath != editedFont_->BitmapPath) return;
    FontRecord shown = *editedFont_;
    shown.Name = state_.CurrentFont.Name;
    shown.Folder = state_.CurrentFont.Folder;
    state_.CurrentFont = shown;
}

void frmMain::EditedFontSaved(const QString& name, const QString& previousStripPath) {
    strips_.Release(previousStripPath);
    editedFont_.reset();
    SharedState fresh;
    if (LoadFonts(fontFolders_, fresh)) return;  // the catalogue as it was stays
    const bool showedIt = state_.CurrentFont.BitmapPath == previousStripPath;
    const QString wanted = showedIt ? name : state_.CurrentFont.Name;
    state_.Fonts = fresh.Fonts;
    int chosen = 1;
    for (int k = 1; k <= state_.FontCount(); ++k) {
        if (state_.Fonts[k - 1].Name.compare(wanted, Qt::CaseInsensitive) == 0) chosen = k;
    }
    {
        const QSignalBlocker quiet(fontBar_);  // the font is chosen below, without a render between
        fontBar_->setRange(1, state_.FontCount());
        fontBar_->setValue(chosen);
    }
    state_.SelectFont(chosen);
    ShowFontLine();
    Render();
}

void frmMain::EditorClosed(const QString& stripPath) {
    strips_.Release(stripPath);
    if (editedFont_ && editedFont_->BitmapPath == stripPath) editedFont_.reset();
    // The font as its folder holds it, unsaved changes gone.
    if (state_.CurrentFont.BitmapPath == stripPath) {
        state_.SelectFont(fontBar_->value());
        Render();
    }
}

}  // namespace glyphoria::mainwindow
