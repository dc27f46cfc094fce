// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fonteditor/FontEditor.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "fontio/BdfWriter.h"
#include "fontio/BmFontWriter.h"
#include "fontio/CharacterChart.h"
#include "fontio/FontFolderWriter.h"
#include "fontio/FontImport.h"
#include "fontio/PictureInput.h"
#include "fonts/SharedState.h"
#include "render/GlyphLookup.h"
#include "render/PictureJob.h"
#include "ui/QtPicture.h"
#include "ui/ReasonText.h"

namespace glyphoria::fonteditor {

namespace {

// The strip of a font not yet saved: a name no file has.
const QString kUnsavedStrip = QStringLiteral(":unsaved-font/font.bmp");
// Initial text of the preview line; it only seeds previewText_, so changing it affects no font.
const QString kPreviewText = QStringLiteral("The quick brown fox 0123456789");

QString CodeOf(char32_t c) { return QStringLiteral("U+") + CharacterChart::Caption(c); }
// Goes through fromUcs4 because a character above U+FFFF takes two UTF-16 units: U+1F600 becomes a
// QString of size 2, which a single QChar could not hold.
QString Text(char32_t c) { return QString::fromUcs4(&c, 1); }

}  // namespace

// Qt::Window makes the editor a window of its own even when it has a parent. The questions object
// is abstract and therefore held by reference, so it must outlive the editor.
FontEditor::FontEditor(QString userFolder, ui::CommonDialog& cdl, EditorQuestions& questions,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      userFolder_(std::move(userFolder)),
      cdl_(cdl),
      questions_(questions) {
    setObjectName(QStringLiteral("FontEditor"));
    // Closing only hides the window. The object stays valid, so its owner can show it again and
    // load another font with OpenFont or EditNew.
    setAttribute(Qt::WA_DeleteOnClose, false);
    CreateControls();
    CreateShortcuts();
    // Has to come after CreateControls, since Reset writes to nearly every widget made there.
    // Starting with a one-glyph font means the chart and grid have a glyph to show from the
    // beginning.
    Reset(FontModel(8, 8, kFntFont, {U'A'}), tr("New font"), kUnsavedStrip, false);
}

// Builds the widgets and wires them so that an edit goes into model_ first and Changed then brings
// the display up to date. Some handlers use widgets made further down, such as status_ and tools_;
// they are only reached through signals, so those widgets must exist before the first signal
// arrives.
void FontEditor::CreateControls() {
    chart_ = new QListWidget(this);
    chart_->setObjectName(QStringLiteral("GlyphChart"));
    chart_->setViewMode(QListView::IconMode);
    chart_->setResizeMode(QListView::Adjust);
    chart_->setMovement(QListView::Static);
    chart_->setUniformItemSizes(true);
    chart_->setIconSize(QSize(32, 32));
    chart_->setAccessibleName(tr("Characters of the font"));
    chart_->setMinimumWidth(220);
    // A row of the chart is also the glyph's index in the model. ChooseGlyph sets the row itself,
    // so without the showing_ test it would be entered again from its own call; row -1 means that
    // no row is current.
    connect(chart_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_ && row >= 0) ChooseGlyph(row);
    });

    grid_ = new PixelGrid(this);
    grid_->setObjectName(QStringLiteral("PixelGrid"));
    // The grid keeps a pointer to the member itself. Loading another font must therefore assign
    // into model_, as Reset does, and never replace the object.
    grid_->SetModel(&model_);
    grid_->setAccessibleDescription(
        tr("Arrow keys move the pixel cursor, Space draws with the tool, Shift+Space in the "
           "second colour, Shift with an arrow shifts the glyph"));
    // The grid has already drawn into the model here, so only the icon of the edited glyph and the
    // dependent displays need refreshing, not the whole chart.
    connect(grid_, &PixelGrid::changed, this, [this] {
        RefreshChartCell(grid_->Glyph());
        Changed();
    });
    // Unlike a drawn pixel, a dragged metric reaches the model only through this handler. The
    // chart icon is left alone, because IconOf reads pixels and no metrics.
    connect(grid_, &PixelGrid::metricsDragged, this, [this](const GlyphMetrics& metrics) {
        model_.SetMetrics(grid_->Glyph(), metrics);
        Changed();
    });
    // Follows a tool chosen inside the grid. setChecked does not emit idClicked, so the choice is
    // not sent back to the grid.
    connect(grid_, &PixelGrid::toolChosen, this,
            [this](PixelGrid::Tool tool) { tools_->button(int(tool))->setChecked(true); });
    connect(grid_, &PixelGrid::cursorMoved, this,
            [this] { status_->setText(grid_->CursorDescription()); });

    previewText_ = new QLineEdit(kPreviewText, this);
    previewText_->setObjectName(QStringLiteral("PreviewText"));
    previewText_->setAccessibleName(tr("Preview text"));
    // Connected after the initial text is set, so building the window draws no preview before a
    // font is loaded.
    connect(previewText_, &QLineEdit::textChanged, this, &FontEditor::ShowPreview);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setAccessibleName(tr("Preview"));
    preview_->setMinimumHeight(48);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("EditorStatus"));

    auto* save = new QPushButton(tr("&Save"), this);
    save->setObjectName(QStringLiteral("SaveFont"));
    connect(save, &QPushButton::clicked, this, &FontEditor::Save);
    auto* saveAs = new QPushButton(tr("Save &as…"), this);
    connect(saveAs, &QPushButton::clicked, this, &FontEditor::SaveAs);
    auto* newFont = new QPushButton(tr("&New font…"), this);
    connect(newFont, &QPushButton::clicked, this, &FontEditor::NewFont);
    auto* import = new QPushButton(tr("&Import…"), this);
    connect(import, &QPushButton::clicked, this, &FontEditor::ImportFont);
    auto* importSheet = new QPushButton(tr("Import s&heet…"), this);
    importSheet->setObjectName(QStringLiteral("ImportSheet"));
    connect(importSheet, &QPushButton::clicked, this, &FontEditor::ImportSheet);
    auto* exportButton = new QPushButton(tr("E&xport…"), this);
    connect(exportButton, &QPushButton::clicked, this, &FontEditor::ExportFont);
    undoButton_ = new QPushButton(tr("&Undo"), this);
    undoButton_->setObjectName(QStringLiteral("UndoEdit"));
    connect(undoButton_, &QPushButton::clicked, this, &FontEditor::Undo);
    redoButton_ = new QPushButton(tr("Re&do"), this);
    redoButton_->setObjectName(QStringLiteral("RedoEdit"));
    connect(redoButton_, &QPushButton::clicked, this, &FontEditor::Redo);

    auto* commands = new QHBoxLayout;
    for (QPushButton* button :
         {newFont, import, importSheet, save, saveAs, exportButton, undoButton_, redoButton_})
        commands->addWidget(button);
    commands->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(CreateToolBox());
    side->addWidget(CreateMetricsBox());
    side->addWidget(CreateCharactersBox());
    side->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addWidget(chart_, 2);
    middle->addWidget(grid_, 3);
    middle->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(middle, 1);
    layout->addWidget(previewText_);
    layout->addWidget(preview_);
    layout->addWidget(status_);
    resize(980, 640);
}

QWidget* FontEditor::CreateToolBox() {
    auto* box = new QGroupBox(tr("Tools"), this);
    auto* layout = new QGridLayout(box);
    tools_ = new QButtonGroup(box);
    const struct {
        PixelGrid::Tool Tool;
        QString Text;
        const char* Name;
    } tools[] = {
        {PixelGrid::Tool::Pencil, tr("&Pencil (P)"), "PencilTool"},
        {PixelGrid::Tool::Eraser, tr("&Eraser (E)"), "EraserTool"},
        {PixelGrid::Tool::Line, tr("&Line (L)"), "LineTool"},
        {PixelGrid::Tool::Rectangle, tr("&Rectangle (R)"), "RectangleTool"},
        {PixelGrid::Tool::Fill, tr("&Fill (F)"), "FillTool"},
        {PixelGrid::Tool::Select, tr("&Select and move (S)"), "SelectTool"},
    };
    int row = 0;
    for (const auto& tool : tools) {
        auto* button = new QToolButton(box);
        button->setObjectName(QLatin1String(tool.Name));
        button->setText(tool.Text);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The button's id is the enum value itself; the idClicked handler casts it back, and
        // toolChosen finds the button by it.
        tools_->addButton(button, int(tool.Tool));
        layout->addWidget(button, row / 2, row % 2);
        ++row;
    }
    tools_->button(int(PixelGrid::Tool::Pencil))->setChecked(true);
    connect(tools_, &QButtonGroup::idClicked, this,
            [this](int id) { grid_->SetTool(PixelGrid::Tool(id)); });

    // Continues the counter of the tools, so the order of the calls below decides where each
    // button sits. Each handler changes the model first, then redraws the one icon, then calls
    // Changed.
    const auto action = [&](const QString& text, auto handler) {
        auto* button = new QPushButton(text, box);
        connect(button, &QPushButton::clicked, this, handler);
        layout->addWidget(button, row / 2, row % 2);
        ++row;
    };
    action(tr("Flip &horizontally (H)"), [this] {
        model_.Flip(grid_->Glyph(), Qt::Horizontal);
        RefreshChartCell(grid_->Glyph());
        Changed();
    });
    action(tr("Flip &vertically (V)"), [this] {
        model_.Flip(grid_->Glyph(), Qt::Vertical);
        RefreshChartCell(grid_->Glyph());
        Changed();
    });
    action(tr("&Clear glyph"), [this] {
        model_.Clear(grid_->Glyph());
        RefreshChartCell(grid_->Glyph());
        Changed();
    });
    colourButton_ = new QPushButton(tr("C&olour…"), box);
    colourButton_->setObjectName(QStringLiteral("InkColour"));
    connect(colourButton_, &QPushButton::clicked, this, &FontEditor::ChooseColour);
    layout->addWidget(colourButton_, row / 2, row % 2);
    ++row;
    paletteBox_ = new QComboBox(box);
    paletteBox_->setObjectName(QStringLiteral("PaletteBox"));
    paletteBox_->setAccessibleName(tr("Colours of the font"));
    // The activated signal comes only from a choice by the user, so UseColour can set the current
    // index without calling itself again through this handler.
    connect(paletteBox_, &QComboBox::activated, this,
            [this](int index) { UseColour(paletteBox_->itemData(index).toUInt()); });
    layout->addWidget(paletteBox_, row / 2, 0, 1, 2);
    return box;
}

// Builds the number boxes. Metrics of the glyph and of the line apply as soon as a value changes,
// whereas the cell size waits for its button, because it reshapes every glyph.
QWidget* FontEditor::CreateMetricsBox() {
    auto* box = new QGroupBox(tr("Metrics"), this);
    auto* form = new QFormLayout(box);
    const auto spin = [&](const char* name, const QString& label, int least, int most) {
        auto* spinBox = new QSpinBox(box);
        spinBox->setObjectName(QLatin1String(name));
        spinBox->setRange(least, most);
        form->addRow(label, spinBox);
        return spinBox;
    };
    advanceBox_ = spin("AdvanceBox", tr("A&dvance:"), -1024, 1024);
    offsetXBox_ = spin("OffsetXBox", tr("Offset &x:"), -1024, 1024);
    offsetYBox_ = spin("OffsetYBox", tr("Offset &y (rows above the baseline):"), -1024, 1024);
    ascentBox_ = spin("AscentBox", tr("Font &ascent:"), 0, 1024);
    descentBox_ = spin("DescentBox", tr("Font desce&nt:"), 0, 1024);
    widthBox_ = spin("CellWidthBox", tr("Cell &width:"), 1, FontModel::kMaxCellSide);
    heightBox_ = spin("CellHeightBox", tr("Cell hei&ght:"), 1, FontModel::kMaxCellSide);
    // valueChanged also fires when the code calls setValue. Without the showing_ test, ShowGlyph
    // would set the new advance while the offset boxes still hold the previous glyph's numbers,
    // and ApplyGlyphMetrics would write that mixture into the model.
    for (QSpinBox* glyphBox : {advanceBox_, offsetXBox_, offsetYBox_}) {
        connect(glyphBox, &QSpinBox::valueChanged, this, [this] {
            if (!showing_) ApplyGlyphMetrics();
        });
    }
    for (QSpinBox* lineBox : {ascentBox_, descentBox_}) {
        connect(lineBox, &QSpinBox::valueChanged, this, [this] {
            if (!showing_) ApplyLineMetrics();
        });
    }
    auto* resize = new QPushButton(tr("Resi&ze cells"), box);
    resize->setObjectName(QStringLiteral("ResizeCells"));
    connect(resize, &QPushButton::clicked, this, &FontEditor::ApplyCellSize);
    form->addRow(resize);
    return box;
}

// Builds the box for adding, copying, removing and reordering glyphs. The typed character serves
// both "Add" and "Copy glyph to it"; the other buttons act on the glyph shown in the grid.
QWidget* FontEditor::CreateCharactersBox() {
    auto* box = new QGroupBox(tr("Characters"), this);
    auto* layout = new QGridLayout(box);
    characterBox_ = new QLineEdit(box);
    characterBox_->setObjectName(QStringLiteral("CharacterBox"));
    characterBox_->setPlaceholderText(tr("a character or U+XXXX"));
    characterBox_->setAccessibleName(tr("Character"));
    layout->addWidget(characterBox_, 0, 0, 1, 2);
    const auto button = [&](const QString& text, const char* name, int row, int column,
                            auto handler) {
        auto* pushButton = new QPushButton(text, box);
        pushButton->setObjectName(QLatin1String(name));
        connect(pushButton, &QPushButton::clicked, this, handler);
        layout->addWidget(pushButton, row, column);
        return pushButton;
    };
    button(tr("Add"), "AddCharacter", 1, 0, [this] { AddCharacter(); });
    button(tr("Copy glyph to it"), "DuplicateGlyph", 1, 1, [this] { DuplicateGlyph(); });
    button(tr("Remove glyph"), "RemoveGlyph", 2, 0, [this] { RemoveGlyph(); });
    button(tr("Move earlier"), "MoveEarlier", 3, 0, [this] { MoveGlyph(-1); });
    button(tr("Move later"), "MoveLater", 3, 1, [this] { MoveGlyph(1); });
    connect(characterBox_, &QLineEdit::returnPressed, this, &FontEditor::AddCharacter);
    missingLabel_ = new QLabel(box);
    missingLabel_->setWordWrap(true);
    layout->addWidget(missingLabel_, 4, 0, 1, 2);
    // Kept in a member because ShowMissing shows this button only while the document uses
    // characters the font lacks.
    addMissingButton_ =
        button(tr("Add the missing characters"), "AddMissing", 5, 0, [this] { AddMissing(); });
    return box;
}

// Redo has two key combinations, since platforms differ in which one they use. The page keys may
// step past either end of the font, as ChooseGlyph clamps the index.
void FontEditor::CreateShortcuts() {
    const auto shortcut = [this](QKeySequence keys, auto command) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, command);
    };
    shortcut(QKeySequence::Undo, [this] { Undo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { Redo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });
    shortcut(QKeySequence::Save, [this] { Save(); });
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { ChooseGlyph(grid_->Glyph() + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { ChooseGlyph(grid_->Glyph() - 1); });
}

// Opens a font for editing. The model is built before anything of the editor changes, so a font
// that cannot be opened is reported and the current one stays in place.
bool FontEditor::OpenFont(const FontRecord& font) {
    Result<FontModel> model = FontModel::Open(font);
    if (!model) {
        questions_.Tell(tr("The font %1 cannot be edited: %2")
                            .arg(font.Name, ui::ReasonText::WithPath(model.Error())));
        return false;
    }
    // Decides whether Save may write in place. The folders are compared as absolute paths, without
    // resolving symbolic links; if they differ, or there is no user folder, Save turns into
    // SaveAs.
    const bool inUserFolder =
        !userFolder_.isEmpty() &&
        QFileInfo(font.Folder).absoluteFilePath() == QFileInfo(userFolder_).absoluteFilePath();
    Reset(std::move(model.Value()), font.Name, font.BitmapPath, inUserFolder);
    return true;
}

// Takes a font that has no file yet. It gets the placeholder strip path and counts as outside the
// user's folder, so the first Save asks for a name.
void FontEditor::EditNew(FontModel model, const QString& name) {
    Reset(std::move(model), name, kUnsavedStrip, false);
}

// The one way a font gets into the editor. It replaces the model and everything known about its
// origin, then rebuilds the display from it. The state must be complete before the first refresh,
// since ShowPreview already uses stripPath_ and sends the font out through the edited signal.
void FontEditor::Reset(FontModel model, const QString& name, const QString& stripPath,
                       bool inUserFolder) {
    // Lets go of the previous font's strip while its path is still known. With an unchanged path
    // nothing is released, as ShowPreview holds the new strip under that same path below.
    if (stripPath_ != stripPath) strips_.Release(stripPath_);
    model_ = std::move(model);
    name_ = name;
    stripPath_ = stripPath;
    inUserFolder_ = inUserFolder;
    colour_ = 0xFFFFFFFFu;
    colourButton_->setEnabled(model_.Kind() == kPicFont);
    // Runs before ChooseGlyph because it may change colour_, which ChooseGlyph hands to the grid.
    // For a kFntFont font it selects no colour, so the white set above is what the grid receives.
    FillPalette();
    // The rows must exist before ChooseGlyph can make one of them current.
    RefreshChart();
    ChooseGlyph(0);
    ShowTitle();
    ShowMissing();
    ShowPreview();
    grid_->setFocus(Qt::OtherFocusReason);
}

// Makes a glyph the current one in the grid, the chart and the boxes. Any index is accepted and
// clamped: in a font of 5 glyphs, 5 becomes 4 and -1 becomes 0. An empty model gives the grid
// index -1, which the other methods read as no glyph.
void FontEditor::ChooseGlyph(qsizetype glyph) {
    if (model_.Size() == 0) {
        grid_->SetGlyph(-1);
        return;
    }
    glyph = std::clamp<qsizetype>(glyph, 0, model_.Size() - 1);
    grid_->SetGlyph(glyph);
    grid_->SetColours(colour_, 0);
    // showing_ marks changes made by the code, so that the widgets' handlers ignore them. It is a
    // plain flag and not a counter: ShowGlyph clears it on return, so it must not be called inside
    // a section that still needs the guard.
    showing_ = true;
    chart_->setCurrentRow(int(glyph));
    showing_ = false;
    ShowGlyph();
}

// Copies the model's state into the boxes, the undo buttons and the status line; nothing flows
// back while showing_ is set. A cell size typed but not applied is replaced here by the model's
// size.
void FontEditor::ShowGlyph() {
    showing_ = true;
    const qsizetype glyph = grid_->Glyph();
    if (glyph >= 0) {
        const GlyphMetrics metrics = model_.MetricsOf(glyph);
        advanceBox_->setValue(metrics.Advance);
        offsetXBox_->setValue(metrics.OffsetX);
        offsetYBox_->setValue(metrics.OffsetY);
    }
    ascentBox_->setValue(model_.Ascent());
    descentBox_->setValue(model_.Descent());
    widthBox_->setValue(model_.Width());
    heightBox_->setValue(model_.Height());
    showing_ = false;
    undoButton_->setEnabled(model_.CanUndo());
    redoButton_->setEnabled(model_.CanRedo());
    // Overwrites whatever the status line held. A message for the user must therefore be set after
    // Changed or, as in AddCharacter, on a path that returns without calling it.
    status_->setText(glyph >= 0
                         ? tr("Glyph %1 of %2: %3 %4")
                               .arg(glyph + 1)
                               .arg(model_.Size())
                               .arg(Text(model_.Character(glyph)), CodeOf(model_.Character(glyph)))
                         : QString());
    grid_->update();
}

// The common last step of an edit, called once the model holds the new state. It leaves the chart
// out: callers refresh one icon or the whole chart first, depending on what they touched.
void FontEditor::Changed() {
    ShowGlyph();
    ShowTitle();
    ShowPreview();
    ShowMissing();
}

// Draws a glyph as a chart icon. Pixel value 0 means no ink and stays transparent. A kFntFont
// glyph is drawn in the palette's text colour, so that it stands out in light and dark themes
// alike; other kinds show their own pixel colours.
QIcon FontEditor::IconOf(qsizetype glyph) const {
    const GlyphCell& cell = model_.Glyph(glyph);
    QImage image(cell.Width(), cell.Height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb ink = palette().color(QPalette::Text).rgb();
    for (int y = 0; y < cell.Height(); ++y) {
        for (int x = 0; x < cell.Width(); ++x) {
            const QRgb pixel = cell.Pixel({x, y});
            if (pixel != 0) image.setPixel(x, y, model_.Kind() == kFntFont ? ink : pixel);
        }
    }
    // Enlarges by whole steps only, so pixels stay square and even. An 8x8 cell gets 32 / 8 = 4
    // and fills 32x32, a 12x16 cell gets 2 and becomes 24x32, and a side of 40 gives 0, which is
    // raised to 1.
    const int scale = std::max(1, 32 / std::max(cell.Width(), cell.Height()));
    return QIcon(QPixmap::fromImage(image.scaled(image.size() * scale)));
}

// Rebuilds the chart in the model's order, which keeps row and glyph index equal. Clearing the
// list loses the current row, so callers follow up with ChooseGlyph to select one again.
void FontEditor::RefreshChart() {
    showing_ = true;
    chart_->clear();
    for (qsizetype g = 0; g < model_.Size(); ++g) {
        const char32_t c = model_.Character(g);
        auto* item = new QListWidgetItem(IconOf(g), Text(c) + u' ' + CodeOf(c));
        item->setData(Qt::AccessibleTextRole, tr("Glyph for %1").arg(CodeOf(c)));
        chart_->addItem(item);
    }
    showing_ = false;
}

// For an edit that leaves the number and order of glyphs alone. The list returns null for a row it
// does not have, such as -1, and then nothing happens.
void FontEditor::RefreshChartCell(qsizetype glyph) {
    if (QListWidgetItem* item = chart_->item(int(glyph))) item->setIcon(IconOf(glyph));
}

// Draws the preview text with the font as it stands in memory and passes the same state on through
// the edited signal. It also runs when only the preview text changes, so receivers of that signal
// must not take it as proof of a changed font.
void FontEditor::ShowPreview() {
    const FontRecord font = model_.Record(stripPath_);
    // The record names the strip by stripPath_, and the job is given strips_ to look it up. The
    // current strip must therefore be held under exactly that path before the job runs, or the
    // preview would not show the latest pixels.
    strips_.Hold(stripPath_, model_.Strip());
    RenderSettings settings = SharedState::StartSettings(font, false);
    settings.Zoom = 2;
    const PictureJob job(previewText_->text(), font, settings, PictureFrame::Fitted(), &strips_);
    const Result<PixelImage> picture = job.Picture(qint64(64) << 20);
    // A picture that cannot be made clears the label, so no outdated preview stays beside the
    // edited font.
    preview_->setPixmap(picture ? QPixmap::fromImage(ui::ToQImage(picture.Value())) : QPixmap());
    emit edited(font, model_.Strip());
}

void FontEditor::ShowTitle() {
    // Both values go into a single arg call, which replaces them in one pass. With two chained
    // calls, a font named "a%2" would have part of its name taken for the second placeholder.
    setWindowTitle(tr("%1%2 – Glyphoria font editor").arg(name_, model_.Modified() ? "*" : ""));
}

// Takes the text of the document the font is meant for; it is used only to find characters the
// font lacks.
void FontEditor::SetDocument(const QString& text) {
    document_ = text;
    ShowMissing();
}

// Lists the characters of the document that have no glyph, each once and in order of first use.
// With a font holding only "a", the document "cab ac" gives "c" and "b"; the space is skipped
// because it is not drawable.
QList<char32_t> FontEditor::MissingCharacters() const {
    // Missing as the renderer finds it: with text comparison "b" has the glyph of "B".
    const GlyphLookup lookup(model_.Characters(), model_.CompareMode() == kTextCompare);
    QList<char32_t> missing;
    GlyphLookup::ForEachCodePoint(document_, [&](char32_t c) {
        if (GlyphSet::Drawable(c) && lookup.Find(c) < 0 && !missing.contains(c)) missing.append(c);
    });
    return missing;
}

void FontEditor::ShowMissing() {
    QString missing;
    for (char32_t c : MissingCharacters()) missing += Text(c);
    missingLabel_->setText(missing.isEmpty() ? QString()
                                             : tr("The document also uses: %1").arg(missing));
    addMissingButton_->setVisible(!missing.isEmpty());
}

// Adds every missing character in one go. The list is computed once, before the loop, so the
// growing model does not alter it.
void FontEditor::AddMissing() {
    // New glyphs go to the end, so the old size is the index of the first one. With 3 glyphs and
    // "xy" missing, they land at 3 and 4, and the editor shows "x".
    const qsizetype first = model_.Size();
    for (char32_t c : MissingCharacters()) model_.Add(c);
    RefreshChart();
    ChooseGlyph(first);
    Changed();
}

// Reads a single character or its code. "5" is the digit itself, "U+41" gives 0x41, the letter A,
// while "AB" and "U+110000" give nothing. Counting code points instead of UTF-16 units lets a
// character outside the basic plane pass as one. Blanks are not trimmed, so "A" followed by a
// space is refused.
std::optional<char32_t> FontEditor::CharacterOf(const QString& text) const {
    const QList<uint> points = text.toUcs4();
    if (points.size() == 1) return points[0];
    // Stays false without the "U+" prefix, so the 0 used as the fallback value is never mistaken
    // for a typed code.
    bool ok = false;
    const uint value = text.startsWith(QStringLiteral("U+"), Qt::CaseInsensitive)
                           ? text.mid(2).toUInt(&ok, 16)
                           : 0;
    if (ok && value <= 0x10FFFF) return value;
    return std::nullopt;
}

// Puts the model's reason for refusing a character into words for the status line; AddCharacter
// and DuplicateGlyph share it.
QString FontEditor::FaultText(FontModel::CharacterFault fault) const {
    switch (fault) {
        case FontModel::CharacterFault::NotDrawable:
            return tr(
                "Spaces, line breaks and control characters have no glyph: the program "
                "draws them itself");
        case FontModel::CharacterFault::Taken:
            return tr("The font has that character already");
        case FontModel::CharacterFault::SameGlyph:
            return tr("A glyph cannot be copied onto itself");
    }
    return QString();
}

// Adds the typed character as a new glyph. On a refusal the text stays in the box to be corrected,
// and the method returns before Changed, which would overwrite the message.
void FontEditor::AddCharacter() {
    const std::optional<char32_t> c = CharacterOf(characterBox_->text());
    if (!c) {
        status_->setText(tr("Type one character, or its code as U+XXXX"));
        return;
    }
    if (const auto fault = model_.Add(*c)) {
        status_->setText(FaultText(*fault));
        return;
    }
    characterBox_->clear();
    RefreshChart();
    // The model appends a new character, so the last index is the glyph to draw next.
    ChooseGlyph(model_.Size() - 1);
    Changed();
}

void FontEditor::DuplicateGlyph() {
    const std::optional<char32_t> c = CharacterOf(characterBox_->text());
    if (!c) {
        status_->setText(tr("Type the character to copy the glyph to, or its code as U+XXXX"));
        return;
    }
    if (const auto fault = model_.Duplicate(grid_->Glyph(), *c)) {
        status_->setText(FaultText(*fault));
        return;
    }
    RefreshChart();
    // Asks the model where the copy is instead of assuming a position, then shows it, so that
    // further drawing goes into the copy and not into the source.
    ChooseGlyph(model_.IndexOf(*c));
    Changed();
}

// Removes the current glyph but never the last remaining one, since the editor relies on having a
// glyph to show.
void FontEditor::RemoveGlyph() {
    if (model_.Size() <= 1) {
        status_->setText(tr("A font keeps at least one glyph"));
        return;
    }
    const qsizetype glyph = grid_->Glyph();
    model_.Remove(glyph);
    RefreshChart();
    // The same index now belongs to the glyph that followed. If the last one was removed, index 4
    // of 5 for example, ChooseGlyph clamps it to 3.
    ChooseGlyph(glyph);
    Changed();
}

// Swaps the order by one place, with by being -1 or 1. At either end it returns before touching
// the model, so no change is recorded. The selection follows the moved glyph, which lets repeated
// clicks carry it further.
void FontEditor::MoveGlyph(int by) {
    const qsizetype from = grid_->Glyph();
    const qsizetype to = from + by;
    if (to < 0 || to >= model_.Size()) return;
    model_.MoveGlyph(from, to);
    RefreshChart();
    ChooseGlyph(to);
    Changed();
}

// Writes all three boxes at once, whichever of them changed. This is correct only while the boxes
// show the current glyph, which ShowGlyph ensures.
void FontEditor::ApplyGlyphMetrics() {
    model_.SetMetrics(grid_->Glyph(),
                      {advanceBox_->value(), offsetXBox_->value(), offsetYBox_->value()});
    Changed();
}

void FontEditor::ApplyLineMetrics() {
    model_.SetLineMetrics(ascentBox_->value(), descentBox_->value());
    Changed();
}

// Every cell gets a new shape, so all icons are redrawn. The grid still knows the glyph's index,
// and passing it to ChooseGlyph restores the selection that the rebuild cleared.
void FontEditor::ApplyCellSize() {
    model_.Resize(widthBox_->value(), heightBox_->value());
    RefreshChart();
    ChooseGlyph(grid_->Glyph());
    Changed();
}

void FontEditor::Undo() { ShowStep(model_.Undo()); }

void FontEditor::Redo() { ShowStep(model_.Redo()); }

// Shows the result of an undo or redo step. The model returns nothing if there was no step to
// take, the index of the glyph a step touched, or a negative number for a step of the whole font.
void FontEditor::ShowStep(std::optional<qsizetype> glyph) {
    if (!glyph) return;
    // A step of one glyph shows that glyph; one of the whole font the chart anew.
    if (*glyph < 0) {
        // The step may have left fewer glyphs than before; ChooseGlyph then clamps the grid's old
        // index to the last one.
        RefreshChart();
        ChooseGlyph(grid_->Glyph());
    } else {
        RefreshChartCell(*glyph);
        ChooseGlyph(*glyph);
    }
    Changed();
}

// Lets the user pick any ink through the shared dialog; a cancelled dialog leaves the colour as it
// is.
void FontEditor::ChooseColour() {
    cdl_.Color = FromRgb(colour_);
    cdl_.DialogTitle = tr("Ink colour");
    if (!cdl_.ShowColor()) return;
    // The alpha bits make the ink opaque and keep black apart from an empty pixel: black becomes
    // 0xFF000000, whereas 0 means no ink.
    UseColour(ToRgb(cdl_.Color) | 0xFF000000u);
}

// Makes a colour the current ink and lists it if it is new. The full value is stored as item data
// and compared there, so choosing a listed colour adds no second entry. The limit in FillPalette
// does not apply here: a colour from the chooser is added to a full list too.
void FontEditor::UseColour(QRgb colour) {
    colour_ = colour;
    grid_->SetColours(colour_, 0);
    if (paletteBox_->findData(colour_) < 0) {
        QPixmap swatch(16, 16);
        swatch.fill(QColor(colour_));
        paletteBox_->addItem(QIcon(swatch), QColor(colour_).name(), colour_);
    }
    paletteBox_->setCurrentIndex(paletteBox_->findData(colour_));
}

// Collects the colours used by a picture font, in order of first appearance, glyph by glyph and
// row by row. For other kinds the list is left empty and disabled.
void FontEditor::FillPalette() {
    paletteBox_->clear();
    paletteBox_->setEnabled(model_.Kind() == kPicFont);
    if (model_.Kind() != kPicFont) return;
    // A palette of more colours than a list can offer is no help: the chooser is.
    constexpr int kMostColours = 64;
    QList<QRgb> colours;
    for (qsizetype g = 0; g < model_.Size() && colours.size() < kMostColours; ++g) {
        const GlyphCell& cell = model_.Glyph(g);
        for (int y = 0; y < cell.Height(); ++y) {
            for (int x = 0; x < cell.Width(); ++x) {
                const QRgb pixel = cell.Pixel({x, y});
                // The limit is tested here as well as in the outer loop, because a single glyph
                // may hold more colours than there is room for.
                if (pixel != 0 && !colours.contains(pixel) && colours.size() < kMostColours)
                    colours.append(pixel);
            }
        }
    }
    for (QRgb colour : colours) UseColour(colour);
    // UseColour also selects, so the loop ends with the last colour as the ink. This call goes
    // back to the first one, or to white if no pixel is set.
    UseColour(colours.isEmpty() ? 0xFFFFFFFFu : colours.first());
}

// Writes the font back under its own name, or asks for a name if it is not in the user's folder.
// The result tells whether the font was written; closeEvent needs it to decide whether the window
// may close.
bool FontEditor::Save() {
    if (!inUserFolder_) return SaveAs();
    const QString previous = stripPath_;
    if (auto failure = model_.Save(userFolder_, name_, true)) {
        questions_.Tell(tr("The font %1 could not be saved: %2")
                            .arg(name_, ui::ReasonText::WithPath(*failure)));
        return false;
    }
    ShowTitle();
    emit saved(name_, previous);
    return true;
}

// Saves under a name the user gives and makes that copy the font being edited. Until the model is
// written nothing of the editor's state changes, so a cancelled question, an unusable name or a
// failed write leaves the editor with the font it had.
bool FontEditor::SaveAs() {
    // A shipped font is never changed in place: the copy goes into the user's folder.
    const QString proposed = inUserFolder_ ? name_ : tr("%1 (edited)").arg(name_);
    const std::optional<QString> name = questions_.AskText(
        tr("Save font"),
        tr("The font is saved into your fonts folder, %1, under the name:").arg(userFolder_),
        FontFolderWriter::SafeName(proposed));
    if (!name) return false;
    if (auto problem = FontFolderWriter::NameProblem(*name)) {
        questions_.Tell(
            tr("\"%1\" cannot name a font: %2").arg(*name, ui::ReasonText::Shown(*problem)));
        return false;
    }
    // Replacing files is allowed only for the font's own copy. A shipped font "Tiny" is offered as
    // "Tiny (edited)" with same false, so if the folder already holds a font of that name, the
    // save is refused with kFileExists.
    const bool same = inUserFolder_ && *name == name_;
    if (auto failure = model_.Save(userFolder_, *name, same)) {
        questions_.Tell(failure->Code == kFileExists
                            ? tr("Your fonts folder holds a font named %1 already (%2); it is "
                                 "kept as it is. Save under another name.")
                                  .arg(*name, failure->Path)
                            : tr("The font %1 could not be saved: %2")
                                  .arg(*name, ui::ReasonText::WithPath(*failure)));
        return false;
    }
    // Remembered before stripPath_ changes, since receivers of the saved signal are told which
    // strip the font was shown under until now.
    const QString previous = stripPath_;
    strips_.Release(stripPath_);
    name_ = *name;
    inUserFolder_ = true;
    stripPath_ = QDir(userFolder_).filePath(*name + QStringLiteral("/font.bmp"));
    ShowTitle();
    // Holds the strip under the new path, the old one having been released above. The saved signal
    // follows last, when name, path and preview agree.
    ShowPreview();
    emit saved(name_, previous);
    return true;
}

// Starts a font from the user's request. The new model is built and tested first, so a refused
// request leaves the current font open.
void FontEditor::NewFont() {
    const std::optional<NewFontRequest> request = questions_.AskNewFont();
    if (!request) return;
    FontModel model(request->Width, request->Height, request->Kind, request->Characters);
    // Characters without a glyph do not count, so a request can name characters and still give an
    // empty font.
    if (model.Size() == 0) {
        questions_.Tell(tr("A font needs at least one character that has a glyph"));
        return;
    }
    strips_.Release(stripPath_);
    // Sent while stripPath_ still names the old font; EditNew overwrites it on the next line.
    emit closed(stripPath_);
    EditNew(std::move(model), tr("New font"));
}

// Reads a font file and opens the result as a new, unsaved font named after the file. The imported
// file is not written to later, because the first Save asks for a name in the user's folder.
void FontEditor::ImportFont() {
    cdl_.DialogTitle = tr("Import a font");
    cdl_.Filter =
        tr("Font files (*.bdf *.psf *.psfu *.psf.gz *.fnt)|*.bdf;*.psf;*.psfu;*.gz;*.fnt|"
           "All files (*.*)|*.*");
    // The dialog object is shared with the other commands, so the name left by the last one is
    // cleared first.
    cdl_.FileName.clear();
    if (!cdl_.ShowOpen()) return;
    const Result<GlyphSet> set = FontImport::Read(cdl_.FileName);
    if (!set) {
        questions_.Tell(
            tr("%1 could not be imported: %2")
                .arg(cdl_.FileName, ui::ReasonText::Beyond(cdl_.FileName, set.Error())));
        return;
    }
    strips_.Release(stripPath_);
    emit closed(stripPath_);
    EditNew(FontModel::FromSet(set.Value()), FontImport::BaseName(cdl_.FileName));
}

// Cuts a picture into glyphs by the layout the user describes. The file and the layout are both
// asked for before anything is read, so cancelling either costs nothing.
void FontEditor::ImportSheet() {
    cdl_.DialogTitle = tr("Import a sheet of cells");
    cdl_.Filter = tr("Pictures (*.png *.bmp *.gif)|*.png;*.bmp;*.gif|All files (*.*)|*.*");
    cdl_.FileName.clear();
    if (!cdl_.ShowOpen()) return;
    // Copied out of the shared dialog, so the later steps do not depend on what it holds by then.
    const QString path = cdl_.FileName;
    const std::optional<SheetReader::Layout> layout = questions_.AskSheetLayout();
    if (!layout) return;
    // The rules of glyphoria-font import-sheet, by the same code.
    const Result<PixelImage> picture = PictureInput::Load(path);
    // A picture that failed to load passes its error on as the result of the whole import, which
    // leaves one place to report either failure.
    Result<GlyphSet> set =
        picture ? SheetReader::Read(picture.Value(), *layout, path) : picture.Error();
    // A sheet can be read without error and still hold no glyph. That is treated as a failure with
    // a text of its own, as the editor needs at least one glyph.
    if (!set || set.Value().Size() == 0) {
        questions_.Tell(tr("%1 could not be imported: %2")
                            .arg(path, set ? tr("no cell holds a glyph")
                                           : ui::ReasonText::Beyond(path, set.Error())));
        return;
    }
    strips_.Release(stripPath_);
    emit closed(stripPath_);
    EditNew(FontModel::FromSet(set.Value()), FontImport::BaseName(path));
}

// Writes the font in a foreign format. This is not a save: the name, the strip path and the place
// Save writes to stay as they were.
void FontEditor::ExportFont() {
    cdl_.DialogTitle = tr("Export the font");
    cdl_.Filter = tr("BDF font (*.bdf)|*.bdf|BMFont text and page (*.fnt)|*.fnt");
    cdl_.FileName = name_ + QStringLiteral(".bdf");
    if (!cdl_.ShowSave()) return;
    const GlyphSet set = model_.ToSet();
    // The second filter selects BMFont, which is given a folder and a base name because it writes
    // a text and a page: "/tmp/a.b.fnt" becomes "/tmp" and "a.b". BDF takes the full path and the
    // font's name.
    const QFileInfo target(cdl_.FileName);
    // The save dialog asked before it let an existing file be chosen.
    const std::optional<Failure> failure =
        cdl_.FilterIndex == 2
            ? BmFontWriter::Write(set, target.absolutePath(), target.completeBaseName(), true)
            : BdfWriter::Write(set, target.absoluteFilePath(), name_, true);
    if (failure) {
        questions_.Tell(tr("%1 could not be written: %2")
                            .arg(cdl_.FileName, ui::ReasonText::Beyond(cdl_.FileName, *failure)));
    } else {
        status_->setText(tr("Exported to %1").arg(cdl_.FileName));
    }
}

// Asks about unsaved changes, then lets go of the font. An ignored event keeps the window open
// with the font untouched.
void FontEditor::closeEvent(QCloseEvent* event) {
    if (model_.Modified()) {
        switch (questions_.AskUnsaved(name_)) {
            case EditorQuestions::Unsaved::Save:
                // Save can turn into SaveAs, which the user may cancel. Closing is refused then
                // too, or the changes would be lost after the user had chosen to keep them.
                if (!Save()) {
                    event->ignore();
                    return;
                }
                break;
            case EditorQuestions::Unsaved::Discard:
                break;
            case EditorQuestions::Unsaved::Cancel:
                event->ignore();
                return;
        }
    }
    // Reads stripPath_ only now, because a save on the way out may have moved the font to a new
    // path; that is the one to release and to announce as closed.
    strips_.Release(stripPath_);
    emit closed(stripPath_);
    event->accept();
}

}  // namespace glyphoria::fonteditor
