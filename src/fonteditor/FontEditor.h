// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include "fonteditor/EditorQuestions.h"
#include "fonteditor/PixelGrid.h"
#include "fontio/FontModel.h"
#include "fonts/FontRecord.h"
#include "render/StripCache.h"
#include "ui/CommonDialog.h"

namespace glyphoria::fonteditor {

// The font editor: a chart of the font's characters, the pixel grid of the
// chosen one with its tools and metrics, the characters' commands, and a line
// of text set in the font as it is now, through the same picture as the main
// window's. A font is saved into the user's fonts folder; one that is not
// there already (a shipped font, a new or imported one) is saved as a copy
// under a name the user gives.
class FontEditor : public QWidget {
    Q_OBJECT

public:
    FontEditor(QString userFolder, ui::CommonDialog& cdl, EditorQuestions& questions,
               QWidget* parent = nullptr);

    // Edits a font of the catalogue; false (and told) when its strip cannot be read.
    bool OpenFont(const FontRecord& font);
    // Edits a font not yet in any folder.
    void EditNew(FontModel model, const QString& name);

    const FontModel& Model() const { return model_; }
    qsizetype CurrentGlyph() const { return grid_->Glyph(); }
    void ChooseGlyph(qsizetype glyph);
    // The strip path the edited font stands for: its own font.bmp, or a
    // name of no file for a font not yet saved.
    const QString& StripPath() const { return stripPath_; }
    // The characters of this text the font lacks are offered to be added.
    void SetDocument(const QString& text);
    // Saves; a font not in the user's folder asks for a name. False when not saved.
    bool Save();
    bool SaveAs();
    // Starts a new font from the answers to "New font…".
    void NewFont();
    PixelGrid* Grid() const { return grid_; }

signals:
    // After every change, with the font as the renderer reads it now.
    void edited(const FontRecord& font, const PixelImage& strip);
    // After a save: the font's folder in the user's fonts folder.
    void saved(const QString& name, const QString& previousStripPath);
    // The editor closed; the font as saved (or as it was) holds again.
    void closed(const QString& stripPath);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateShortcuts();
    QWidget* CreateToolBox();
    QWidget* CreateMetricsBox();
    QWidget* CreateCharactersBox();
    void Reset(FontModel model, const QString& name, const QString& stripPath, bool inUserFolder);
    // Everything that follows a change of the model.
    void Changed();
    void RefreshChart();
    void RefreshChartCell(qsizetype glyph);
    void ShowGlyph();
    void ShowPreview();
    void ShowTitle();
    void ShowMissing();
    // The characters of the document the font cannot draw, each once.
    QList<char32_t> MissingCharacters() const;
    void ApplyGlyphMetrics();
    void ApplyLineMetrics();
    void ApplyCellSize();
    void AddCharacter();
    void RemoveGlyph();
    void MoveGlyph(int by);
    void DuplicateGlyph();
    void AddMissing();
    void ImportFont();
    void ImportSheet();
    void ExportFont();
    void ChooseColour();
    // The first colour, for the pencil, line, rectangle and fill.
    void UseColour(QRgb colour);
    // The colours the glyphs of a PIC font are drawn in, each once.
    void FillPalette();
    void Undo();
    void Redo();
    // Shows what an undone or redone step changed: a glyph, or the font (-1).
    void ShowStep(std::optional<qsizetype> glyph);
    std::optional<char32_t> CharacterOf(const QString& text) const;
    QString FaultText(FontModel::CharacterFault fault) const;
    QIcon IconOf(qsizetype glyph) const;

    QString userFolder_;
    ui::CommonDialog& cdl_;
    EditorQuestions& questions_;
    FontModel model_;
    QString name_;
    QString stripPath_;
    bool inUserFolder_ = false;
    QString document_;
    StripCache strips_;
    bool showing_ = false;  // the controls are being filled from the model

    QListWidget* chart_ = nullptr;
    PixelGrid* grid_ = nullptr;
    QButtonGroup* tools_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QComboBox* paletteBox_ = nullptr;  // the colours of a PIC font's glyphs
    QRgb colour_ = 0xFFFFFFFFu;
    QSpinBox* advanceBox_ = nullptr;
    QSpinBox* offsetXBox_ = nullptr;
    QSpinBox* offsetYBox_ = nullptr;
    QSpinBox* ascentBox_ = nullptr;
    QSpinBox* descentBox_ = nullptr;
    QSpinBox* widthBox_ = nullptr;
    QSpinBox* heightBox_ = nullptr;
    QLineEdit* characterBox_ = nullptr;
    QLabel* missingLabel_ = nullptr;
    QPushButton* addMissingButton_ = nullptr;
    QLineEdit* previewText_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
};

}  // namespace glyphoria::fonteditor
