// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "fonts/FontFolders.h"
#include "fonts/SharedState.h"
#include "mainwindow/ColourSwatch.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/SettingBox.h"
#include "render/TextRenderer.h"
#include "ui/CommonDialog.h"
#include "ui/Messages.h"

namespace glyphoria::ui {

class Registry;
class ProgramLauncher;

// The program's one working window: the document, the output picture drawn in
// the current bitmap font, the font selector, the command buttons and the
// settings panel that More >> shows. It owns the shared state.
class frmMain : public QWidget {
    Q_OBJECT

public:
    frmMain(FontFolders fontFolders, CommonDialog& cdl, Messages& messages, Registry& registry,
            ProgramLauncher& launcher, QWidget* parent = nullptr);
    ~frmMain() override;

    const SharedState& State() const { return state_; }
    const RenderSurfaces& Surfaces() const { return surfaces_; }
    int RenderCount() const { return renderCount_; }
    // The document as the renderer gets it: every line break a CR LF.
    QString DocumentText() const;
    // The picture as shown: Picture2's image, with its background transparent
    // while Transparent is ticked.
    QImage PictureAsShown() const;
    // Characters of the document the current font cannot draw, and what the
    // font check found wrong with its strip, as of the last render.
    const QList<char32_t>& MissingCharacters() const { return missing_; }
    const QStringList& FontProblems() const { return fontProblems_; }

signals:
    // After every render, with its result in Surfaces().Picture2.
    void rendered();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateCommandButtons();
    void CreateSettingsPanel();
    void SetInitialState();
    void SetTabOrder();
    void ConnectHandlers();
    void CentreOnScreen();
    void SetClientHeight(int twips);
    void ShowSettingsPanel(bool visible);

    // Reloads the fonts, shows the start values, renders; run at first show
    // and after every close of the About box.
    void Activate();
    void ShowStartValues();
    void ShowSettings(const RenderSettings& settings);
    void ShowFontName();
    void ShowFontNotes();
    void Render();
    void CheckFont(const TextLayout& layout, bool stripLoaded);
    void UpdateTransparency(const TextLayout& layout);

    void Text3_LostFocus();
    void Text4_LostFocus();
    void Text5_LostFocus();
    void ApplyMargin(SettingBox* box, qint16& margin);
    void Option1_Click();
    void Option2_Click();
    void HScroll1_Change(int position);
    void VScroll1_Change(int position);
    void Picture3_Click();
    void Picture4_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Check1_Click();
    void CopyPicture();

    const FontFolders fontFolders_;
    CommonDialog& cdl_;
    Messages& messages_;
    Registry& registry_;
    ProgramLauncher& launcher_;

    SharedState state_;
    RenderSurfaces surfaces_;
    QString stripFailure_;  // why the last render found no glyph strip
    QList<char32_t> missing_;
    QStringList fontProblems_;
    QImage checkedStrip_;  // the strip fontProblems_ was found in, for checkedFont_
    FontRecord checkedFont_;
    QImage transparencyMask_;  // background of Picture2 while Transparent is ticked
    int renderCount_ = 0;
    bool shownOnce_ = false;
    bool ended_ = false;
    bool renderOnTextChange_ = true;

public:
    // The controls, by the names users and tests know them.
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    PictureBox* Picture2 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QRadioButton* Option1 = nullptr;
    SettingBox* Text3 = nullptr;
    QRadioButton* Option2 = nullptr;
    ColourSwatch* Picture3 = nullptr;
    ColourSwatch* Picture4 = nullptr;
    QLabel* Label3 = nullptr;
    SettingBox* Text4 = nullptr;
    QLabel* Label4 = nullptr;
    SettingBox* Text5 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QCheckBox* Check1 = nullptr;  // Transparent
    QLabel* Label5 = nullptr;     // beside the font name: missing characters, strip problems
};

}  // namespace glyphoria::ui
