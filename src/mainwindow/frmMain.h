// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

// Names key. The controls keep the names they had on the original form, as
// member names and object names, so that tests find them with findChild and
// old notes about the window still read right. What each one is:
//
//   Label1          the font-name line: "Font name: " and the current font's name
//   FontNotesLabel  beside the font name: characters the font lacks, strip problems
//   Text1           the document
//   Picture2        the output picture, the text drawn in the current font
//   VScroll1        the font selector: position k shows the k-th font of the catalogue
//   Command5        About...
//   Command4        Open...: reads a text file into the document
//   Command3        Save...: writes the picture to a BMP or PNG file
//   Command2        More >> / Less <<: shows or hides the settings panel
//   Command1        Exit
//   Option1         Indents: the gaps of the spacing box apply
//   Option2         No Indents: no gaps between characters and lines
//   Text3           the spacing box: line gap, character gap ("h,1")
//   Picture3        the foreground colour patch (tints FNT fonts)
//   Picture4        the background colour patch
//   Label3, Text4   "Left field:" and the left margin box
//   Label4, Text5   "Upper field:" and the upper margin box
//   Label2          "Zoom:", the caption of the zoom bar
//   HScroll1        the zoom bar, 1 to 10
//   ZoomValueLabel  the zoom's value beside its bar ("3x")
//   TransparentBox  Transparent: the background left transparent in PNG files and copies
//   FitToTextBox    Fit to text: the picture sized to the whole text, shown in a scroll area
//   ProportionalBox Proportional: the font's own spacing, else each glyph as wide as its ink
//
// The render's hidden work surfaces (Picture1 the glyph strip, buffer the
// unmagnified picture, Text2 the glyph order) live in RenderSurfaces.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "base/Failure.h"
#include "fonts/FontFolders.h"
#include "fonts/SharedState.h"
#include "mainwindow/ColourSwatch.h"
#include "mainwindow/FontNameLine.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/RenderSurfaces.h"
#include "mainwindow/SettingBox.h"
#include "render/PictureJob.h"
#include "render/StripCache.h"
#include "ui/CommonDialog.h"
#include "ui/Messages.h"

namespace glyphoria::ui {

class Registry;
class ProgramLauncher;

// The program's one working window: the document, the output picture drawn in
// the current bitmap font, the font selector, the command buttons and the
// settings panel that More >> shows. It owns the shared state.
//
// Its work is split by concern over three files: frmMain.cpp builds, places
// and runs the window and its render; frmMain_Settings.cpp holds the handlers
// of the settings panel and the font selector; frmMain_Document.cpp the
// document commands (Open, Save, Copy, About, More/Less, Exit).
class frmMain : public QWidget {
    Q_OBJECT

public:
    // The client area in twips: the width, and the heights that end just
    // below the button row and that show the whole settings panel.
    static constexpr int kClientWidth = 7590;
    static constexpr int kCollapsedHeight = 8640;
    static constexpr int kExtendedHeight = 9825;
    // The largest whole picture shown with Fit to text (4 bytes a pixel);
    // Save writes larger ones band by band.
    static constexpr qint64 kMaxPreviewBytes = qint64(256) << 20;

    frmMain(FontFolders fontFolders, CommonDialog& cdl, Messages& messages, Registry& registry,
            ProgramLauncher& launcher, QWidget* parent = nullptr);
    ~frmMain() override;

    const SharedState& State() const { return state_; }
    const RenderSurfaces& Surfaces() const { return surfaces_; }
    int RenderCount() const { return renderCount_; }
    // Whether the settings panel is shown (More >> was clicked last).
    bool IsExtended() const { return extended_; }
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
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Construction and placement (frmMain.cpp).
    void CreateControls();
    void CreateCommandButtons();
    void CreateSettingsPanel();
    void SetInitialState();
    void SetTabOrder();
    void ConnectHandlers();
    void ConnectSettingHandlers();
    void ConnectDocumentCommands();
    void SetClientHeight(int twips);
    // The window may grow beyond its start size: the document and the
    // picture grow with it, the rest keeps its place from the nearer edges.
    void Anchor(QWidget* control, double moveX, double moveY, double growX, double growY);
    void LayOut();
    void ShowSettingsPanel(bool visible);

    // Life cycle and the render (frmMain.cpp).
    // Reloads the fonts, shows the start values, renders; run at first show
    // and after every close of the About box.
    void Activate();
    void ShowStartValues();
    void ShowSettings(const RenderSettings& settings);
    void Render();
    void CheckFont(const PictureJob& job);
    void UpdateTransparency(const PictureJob& job);
    // Fit to text: the whole picture, in the picture box's scroll area.
    void ShowFitted(const PictureJob& job);
    // Save with Fit to text: the whole picture, as the command line writes it.
    std::optional<Failure> SaveFitted(const QString& path, bool png) const;
    void ShowFontLine();

    // The settings panel and the font selector (frmMain_Settings.cpp).
    void Text3_LostFocus();
    // Applies the spacing box against the current font; false when its text
    // does not convert (the box is then marked).
    bool ApplySpacing();
    void Text4_LostFocus();
    void Text5_LostFocus();
    void ApplyMargin(SettingBox* box, qint16& margin);
    void Option1_Click();
    void Option2_Click();
    void HScroll1_Change(int position);
    void VScroll1_Change(int position);
    void Picture3_Click();
    void Picture4_Click();
    void TransparentBox_Click();
    void FitToTextBox_Click();
    void ProportionalBox_Click();

    // The document commands (frmMain_Document.cpp).
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void CopyPicture();
    // The one way the window tells that a command failed: `what` is the
    // sentence with %1 where the file's name goes; the reason comes from the
    // failure, without the path a second time.
    void ShowFailure(const QString& what, const QString& path, const Failure& failure);
    // Reads the file into the document, as one step the user can undo.
    void OpenDocument(const QString& path);
    void ReplaceDocument(const QString& text);

    // The keyboard, accessible names and dropped files (frmMain_Access.cpp).
    void CreateShortcuts();
    // Applies the setting box that has the focus, as leaving it would.
    void ApplyFocusedBox();
    void StepZoom(int steps);
    void DescribeControls();
    // The names and tool tips that follow the settings: the font, the colours, the zoom.
    void DescribeState();
    bool AcceptsDrop(const QMimeData* data) const;
    void OpenDropped(const QMimeData* data);

    const FontFolders fontFolders_;
    CommonDialog& cdl_;
    Messages& messages_;
    Registry& registry_;
    ProgramLauncher& launcher_;

    SharedState state_;
    RenderSurfaces surfaces_;
    StripCache strips_;     // the current font's strip, decoded once while its file is unchanged
    QString stripFailure_;  // why the last render found no glyph strip
    QList<char32_t> missing_;
    QStringList fontProblems_;
    QImage checkedStrip_;  // the strip fontProblems_ was found in, for checkedFont_
    FontRecord checkedFont_;
    QImage transparencyMask_;                // background of Picture2 while Transparent is ticked
    std::shared_ptr<const PictureJob> job_;  // the last render's, for Save with Fit to text
    QImage fitted_;                          // the whole picture shown with Fit to text
    QString frameNote_;                      // what the picture's frame hides, if anything
    struct Anchored {
        QWidget* Control;
        QRect Start;                        // its place in the window at the start size
        double MoveX, MoveY, GrowX, GrowY;  // shares of the window's growth
    };
    QList<Anchored> anchors_;
    int renderCount_ = 0;
    bool shownOnce_ = false;
    bool ended_ = false;
    bool renderOnTextChange_ = true;
    bool extended_ = false;  // the settings panel is shown

public:
    // The controls, by the names of the key above.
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
    QLabel* ZoomValueLabel = nullptr;
    QCheckBox* TransparentBox = nullptr;
    QCheckBox* FitToTextBox = nullptr;
    QCheckBox* ProportionalBox = nullptr;
    QLabel* FontNotesLabel = nullptr;

private:
    FontNameLine fontLine_;  // writes Label1 and FontNotesLabel
};

}  // namespace glyphoria::ui
