// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

// The controls' object names, by which tests and tools find them, are the
// names the window's controls have always had; the members are named for
// their role:
//
//   Label1          fontNameLabel_     Picture3        foreColourSwatch_
//   FontNotesLabel  fontNotesLabel_    Picture4        backColourSwatch_
//   Text1           documentBox_       Label3          leftMarginLabel_
//   Picture2        pictureBox_        Text4           leftMarginBox_
//   VScroll1        fontBar_           Label4          upperMarginLabel_
//   Command5        aboutButton_       Text5           upperMarginBox_
//   Command4        openButton_        Label2          zoomLabel_
//   Command3        saveButton_        HScroll1        zoomBar_
//   Command2        moreButton_        ZoomValueLabel  zoomValueLabel_
//   Command1        exitButton_        TransparentBox  transparentBox_
//   Option1         indentsButton_     FitToTextBox    fitToTextBox_
//   Option2         noIndentsButton_   ProportionalBox proportionalBox_
//   Text3           spacingBox_        WrapBox         wrapBox_
//   WrapLabel       wrapLabel_         AlignBox        alignBox_
//   AlignLabel      alignLabel_        OutlineBox      outlineBox_
//   OutlineLabel    outlineLabel_      ShadowBox       shadowBox_
//   ShadowLabel     shadowLabel_       KernBox         kernBox_
//   TabSizeLabel    tabSizeLabel_      TabSizeBox      tabSizeBox_
//   ViewZoomLabel   viewZoomLabel_     CanvasBox       canvasBox_
//   CanvasLabel     canvasLabel_
//   FontChooser     fontChooser_       (within it: FontFilter, FontList, GlyphMap)

#include <QCheckBox>
#include <QComboBox>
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
#include "fonteditor/DialogQuestions.h"
#include "fonteditor/FontEditor.h"
#include "fonts/FontFolders.h"
#include "fonts/PictureSize.h"
#include "fonts/SharedState.h"
#include "fonts/StartValues.h"
#include "mainwindow/ColourSwatch.h"
#include "mainwindow/FontNameLine.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/SettingBox.h"
#include "mainwindow/ViewZoomLabel.h"
#include "render/PictureJob.h"
#include "render/RenderSurfaces.h"
#include "render/StripCache.h"
#include "ui/CommonDialog.h"
#include "ui/Messages.h"

namespace glyphoria::about {
class Registry;
class ProgramLauncher;
}  // namespace glyphoria::about

namespace glyphoria::mainwindow {

class FontChooser;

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
    // The width the font chooser adds on the right while it is shown.
    static constexpr int kChooserWidth = 3600;
    static constexpr int kExtendedHeight = 10905;
    // The largest whole picture shown with Fit to text (4 bytes a pixel);
    // Save writes larger ones band by band.
    static constexpr qint64 kMaxPreviewBytes = qint64(256) << 20;
    // On a screen too small for the layout (a 1080-pixel screen at 200 %),
    // the document and the picture give up to this many rows between them.
    static constexpr int kShrinkableHeight = 280;

    frmMain(FontFolders fontFolders, ui::CommonDialog& cdl, ui::Messages& messages,
            about::Registry& registry, about::ProgramLauncher& launcher, QWidget* parent = nullptr);
    ~frmMain() override;

    // Opens a document as Open does, without the dialog: the file named on
    // the command line. Open's dialog then starts from it.
    void OpenFile(const QString& path);

    // Shows or hides the fonts by sight and the glyph map beside the font bar
    // (hidden at start); the window grows or shrinks by their width.
    void ShowFontChooser(bool shown);
    bool ShowsFontChooser() const { return chooserShown_; }

    const SharedState& State() const { return state_; }
    const RenderSurfaces& Surfaces() const { return surfaces_; }
    int RenderCount() const { return renderCount_; }
    // Whether the settings panel is shown (More >> was clicked last).
    bool IsExtended() const { return extended_; }
    // The document as the renderer gets it: every line break a CR LF.
    QString DocumentText() const;
    // The picture as shown: pictureBox_'s image, with its background transparent
    // while Transparent is ticked.
    QImage PictureAsShown() const;
    // Characters of the document the current font cannot draw, and what the
    // font check found wrong with its strip, as of the last render.
    const QList<char32_t>& MissingCharacters() const { return missing_; }
    const QStringList& FontProblems() const { return fontProblems_; }

    // The font editor on the current font (made at the first call); nothing
    // when the font's strip cannot be read.
    fonteditor::FontEditor* EditFont();
    // The same for the catalogue's font of that name (letter case ignored),
    // which becomes the current font; nothing when there is none.
    fonteditor::FontEditor* EditFont(const QString& name);
    // Where the editor's questions go: the real dialogs unless given.
    void SetEditorQuestions(fonteditor::EditorQuestions& questions) {
        editorQuestions_ = &questions;
    }

signals:
    // After every render, with its result in Surfaces().Output.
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
    void CreateLetteringRow();
    // The controls More >> shows and Less << hides.
    QList<QWidget*> PanelControls() const;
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
    [[nodiscard]] std::optional<Failure> SaveFitted(const QString& path, bool png) const;
    void ShowFontLine();
    // The view follows the caret's drawn line as the user types, where the
    // picture is larger than the box.
    void FollowCaret();

    // The settings panel and the font selector (frmMain_Settings.cpp).
    void SpacingBoxLeft();
    // Applies the spacing box against the current font; false when its text
    // does not convert (the box is then marked).
    bool ApplySpacing();
    void LeftMarginBoxLeft();
    void UpperMarginBoxLeft();
    void ApplyMargin(SettingBox* box, qint16& margin);
    void IndentsChosen();
    void NoIndentsChosen();
    void ZoomBarMoved(int position);
    void FontBarMoved(int position);
    void ChooseForeColour();
    void ChooseBackColour();
    void TransparentToggled();
    void FitToTextToggled();
    void ProportionalToggled();
    void WrapBoxLeft();
    void AlignmentChosen(int index);
    void OutlineBoxLeft();
    void KernToggled();
    void ShadowBoxLeft();
    void TabSizeBoxLeft();
    void CanvasBoxLeft();
    // The window grown, within its screen, to show a canvas of that size whole.
    void GrowForCanvas();

    // The document commands (frmMain_Document.cpp).
    void ExitProgram();
    void ToggleSettingsPanel();
    void SavePicture();
    void ChooseDocument();
    void ShowAbout();
    void CopyPicture();
    // The one way the window tells that a command failed: `what` is the
    // sentence with %1 where the file's name goes; the reason comes from the
    // failure, without the path a second time.
    void ShowFailure(const QString& what, const QString& path, const Failure& failure);
    // Reads the file into the document, as one step the user can undo.
    void OpenDocument(const QString& path);
    void ReplaceDocument(const QString& text);

    // The font editor (frmMain_Editor.cpp).
    void CreateEditorActions();
    fonteditor::FontEditor* MakeEditor();
    // The picture follows the font as edited, before it is saved.
    void ShowEditedFont(const FontRecord& font, const PixelImage& strip);
    // The catalogue read again, the saved font in it.
    void EditedFontSaved(const QString& name, const QString& previousStripPath);
    void EditorClosed(const QString& stripPath);
    // The font being edited stands in for its catalogue entry whenever that
    // entry is the current font, until it is saved or the editor closes.
    void UseEditedFont();

    // The font chooser and glyph map (frmMain_Chooser.cpp).
    void CreateFontChooser();
    int ChooserPixels() const;
    void PlaceFontChooser();
    // The chooser shows the catalogue, the current font and its characters.
    void FollowInChooser();
    void InsertCharacter(const QString& text);

    // The keyboard, accessible names and dropped files (frmMain_Access.cpp).
    void CreateShortcuts();
    // Applies the setting box that has the focus, as leaving it would.
    void ApplyFocusedBox();
    void DescribeControls();
    // The names and tool tips that follow the settings: the font, the colours, the zoom.
    void DescribeState();
    bool AcceptsDrop(const QMimeData* data) const;
    void OpenDropped(const QMimeData* data);

    const FontFolders fontFolders_;
    ui::CommonDialog& cdl_;
    ui::Messages& messages_;
    about::Registry& registry_;
    about::ProgramLauncher& launcher_;

    SharedState state_;
    RenderSurfaces surfaces_;
    StripCache strips_;     // the current font's strip, decoded once while its file is unchanged
    QString stripFailure_;  // why the last render found no glyph strip
    QList<char32_t> missing_;
    QStringList fontProblems_;
    PixelImage checkedStrip_;  // the strip fontProblems_ was found in, for checkedFont_
    FontRecord checkedFont_;
    PixelImage transparencyMask_;  // background of pictureBox_ while Transparent is ticked
    std::shared_ptr<const PictureJob> job_;  // the last render's, for Save with Fit to text
    // Where the caret stood in the text of the last render: its text line,
    // and its place in the text with every line break a CR LF.
    struct CaretPlace {
        qint64 Line = 0, At = 0;
    };
    CaretPlace caret_;
    PixelImage fitted_;  // the whole picture shown with Fit to text
    QString frameNote_;  // what the picture's frame hides, if anything
    PictureSize canvas_{start::kPictureWidth, start::kPictureHeight};  // without Fit to text
    QString lastDocument_;  // where Open's dialog starts: the last document chosen
    struct Anchored {
        QWidget* Control;
        QRect Start;                        // its place in the window at the start size
        double MoveX, MoveY, GrowX, GrowY;  // shares of the window's growth
    };
    QList<Anchored> anchors_;
    QSize startSize_;  // the layout's own size, with the panel shown or not
    int renderCount_ = 0;
    bool shownOnce_ = false;
    bool ended_ = false;
    bool renderOnTextChange_ = true;
    bool extended_ = false;  // the settings panel is shown
    bool chooserShown_ = false;

    // The controls (their object names: the table above).
    QLabel* fontNameLabel_ = nullptr;
    QPlainTextEdit* documentBox_ = nullptr;
    PictureBox* pictureBox_ = nullptr;
    QScrollBar* fontBar_ = nullptr;
    QPushButton* aboutButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* moreButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QRadioButton* indentsButton_ = nullptr;
    SettingBox* spacingBox_ = nullptr;
    QRadioButton* noIndentsButton_ = nullptr;
    ColourSwatch* foreColourSwatch_ = nullptr;
    ColourSwatch* backColourSwatch_ = nullptr;
    QLabel* leftMarginLabel_ = nullptr;
    SettingBox* leftMarginBox_ = nullptr;
    QLabel* upperMarginLabel_ = nullptr;
    SettingBox* upperMarginBox_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QScrollBar* zoomBar_ = nullptr;
    QLabel* zoomValueLabel_ = nullptr;
    QCheckBox* transparentBox_ = nullptr;
    QCheckBox* fitToTextBox_ = nullptr;
    QCheckBox* proportionalBox_ = nullptr;
    QLabel* wrapLabel_ = nullptr;
    SettingBox* wrapBox_ = nullptr;
    QLabel* alignLabel_ = nullptr;
    QComboBox* alignBox_ = nullptr;
    QCheckBox* kernBox_ = nullptr;
    QLabel* outlineLabel_ = nullptr;
    SettingBox* outlineBox_ = nullptr;
    QLabel* shadowLabel_ = nullptr;
    SettingBox* shadowBox_ = nullptr;
    QLabel* tabSizeLabel_ = nullptr;
    SettingBox* tabSizeBox_ = nullptr;
    QLabel* fontNotesLabel_ = nullptr;
    FontChooser* fontChooser_ = nullptr;
    ViewZoomLabel* viewZoomLabel_ = nullptr;
    QLabel* canvasLabel_ = nullptr;
    SettingBox* canvasBox_ = nullptr;

    FontNameLine fontLine_;  // writes fontNameLabel_ and fontNotesLabel_

    fonteditor::DialogQuestions dialogQuestions_{this};
    fonteditor::EditorQuestions* editorQuestions_ = &dialogQuestions_;
    fonteditor::FontEditor* editor_ = nullptr;  // a window of its own, owned as a child
    std::optional<FontRecord> editedFont_;      // as the editor has it now
};

}  // namespace glyphoria::mainwindow
