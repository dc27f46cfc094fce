// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/frmMain.h"

#include <algorithm>
#include <climits>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QShowEvent>

#include "fonts/FontLoader.h"
#include "fonts/LetteringText.h"
#include "fonts/StartValues.h"
#include "mainwindow/AccessibleRoles.h"
#include "mainwindow/FontChooser.h"
#include "mainwindow/SelectorBar.h"
#include "picturefiles/PictureFormat.h"
#include "render/FontCheck.h"
#include "render/MissingGlyphs.h"
#include "render/Zoom.h"
#include "ui/AppIcon.h"
#include "ui/QtPicture.h"
#include "ui/ReasonText.h"
#include "ui/ScreenPlacement.h"
#include "ui/TwipScale.h"

namespace glyphoria::mainwindow {

namespace {

const QString kInitialDocument = QStringLiteral(
    "This text was written with \r\n"
    "multifont \r\n"
    "method\r\n"
    "0123456789\r\n");

const QString kStartSpacing = QString::fromUtf16(start::kSpacingText);

// What the window says about a catalogue it cannot load, before the program ends.
QString LoadFailureText(const Failure& failure) {
    if (failure.Code == kNoFonts) return ui::ReasonText::Shown(failure);
    return frmMain::tr("Error #%1 during load. Font directory or file(s) maybe corrupted")
               .arg(failure.Code) +
           QStringLiteral("\r\n\r\n") + ui::ReasonText::WithPath(failure);
}

// A fixed-pitch face with Cyrillic letters for the document.
QFont DocumentFont() {
    const QString preferred = QStringLiteral("Lucida Console");
    if (QFontDatabase::families().contains(preferred) &&
        QFontDatabase::writingSystems(preferred).contains(QFontDatabase::Cyrillic)) {
        QFont font(preferred);
        font.setPointSizeF(8.25);
        return font;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// The layout is measured for small, narrow captions; the common sans
// faces of this platform are wider, so they are set a pixel smaller.
QFont ControlFont() {
    QFont font = QApplication::font();
    font.setPixelSize(10);
    return font;
}

template <typename Control>
Control* Place(QWidget* parent, const char* name, QRect twipsRect) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(twipsRect);
    return control;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, QRect rect, const QString& caption,
                   Qt::Alignment alignment) {
    auto* label = Place<QLabel>(parent, name, rect);
    label->setText(caption);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QPushButton* PlaceButton(QWidget* parent, const char* name, QRect rect, const QString& caption) {
    auto* button = Place<QPushButton>(parent, name, rect);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

SelectorBar* PlaceScrollBar(QWidget* parent, const char* name, QRect rect,
                            Qt::Orientation orientation) {
    auto* bar = Place<SelectorBar>(parent, name, rect);
    bar->setOrientation(orientation);
    return bar;
}

bool IsLineBreak(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

// The text with every paragraph or line separator made a CR LF, written once
// into a string of its final size: a document can be megabytes long and is
// converted at every keystroke.
QString WithCrLfBreaks(QString raw) {
    const qsizetype breaks = std::count_if(raw.cbegin(), raw.cend(), IsLineBreak);
    if (breaks == 0) return raw;
    QString text(raw.size() + breaks, Qt::Uninitialized);
    QChar* out = text.data();
    const QChar* const end = raw.cend();
    for (const QChar* from = raw.cbegin(); from != end;) {
        const QChar* const lineEnd = std::find_if(from, end, IsLineBreak);
        out = std::copy(from, lineEnd, out);
        if (lineEnd == end) break;
        *out++ = QLatin1Char('\r');
        *out++ = QLatin1Char('\n');
        from = lineEnd + 1;
    }
    return text;
}

// The caret at `position` of the text box's raw text, in the text with CR LF
// breaks (WithCrLfBreaks): every break before it is a line and one more
// character.
qint64 BreaksBefore(const QString& raw, qsizetype position) {
    const auto end = raw.cbegin() + std::clamp<qsizetype>(position, 0, raw.size());
    return std::count_if(raw.cbegin(), end, IsLineBreak);
}

// Sets a scroll bar without running its Change handling.
void SetQuietly(QScrollBar* bar, int minimum, int maximum, int position) {
    const QSignalBlocker blocker(bar);
    bar->setMinimum(minimum);
    bar->setMaximum(maximum);
    bar->setValue(position);
}

}  // namespace

frmMain::frmMain(FontFolders fontFolders, ui::CommonDialog& cdl, ui::Messages& messages,
                 about::Registry& registry, about::ProgramLauncher& launcher, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      fontFolders_(std::move(fontFolders)),
      cdl_(cdl),
      messages_(messages),
      registry_(registry),
      launcher_(launcher) {
    setObjectName(QStringLiteral("frmMain"));
    AccessibleRoles::Install();
    setWindowTitle(tr("Glyphoria Library Demo"));
    setWindowIcon(ui::AppIcon::Icon());
    setFont(ControlFont());
    // The start size is the layout's, and the smallest the window takes.
    SetClientHeight(kCollapsedHeight);
    CreateControls();
    SetInitialState();
    SetTabOrder();
    ConnectHandlers();
    CreateShortcuts();
    CreateEditorActions();
    DescribeControls();
    setAcceptDrops(true);
    documentBox_->setFocus();
}

frmMain::~frmMain() {
    // The controls go after this window's own members: a box losing the focus
    // as it is deleted must not reach the handlers any more.
    for (QObject* control : children()) control->disconnect(this);
}

void frmMain::CreateControls() {
    fontNameLabel_ = PlaceLabel(this, "Label1", ui::TwipScale::Rect(120, 120, 6855, 375), QString(),
                                Qt::AlignLeft);
    documentBox_ = Place<QPlainTextEdit>(this, "Text1", ui::TwipScale::Rect(120, 480, 6855, 3015));
    pictureBox_ = Place<PictureBox>(this, "Picture2", ui::TwipScale::Rect(120, 3600, 6855, 4455));
    fontBar_ =
        PlaceScrollBar(this, "VScroll1", ui::TwipScale::Rect(7080, 120, 375, 7935), Qt::Vertical);
    // Laid over the free end of fontNameLabel_'s row, right of the font name.
    fontNotesLabel_ = PlaceLabel(this, "FontNotesLabel", ui::TwipScale::Rect(120, 120, 6855, 375),
                                 QString(), Qt::AlignLeft);
    fontLine_.Attach(fontNameLabel_, fontNotesLabel_);
    CreateCommandButtons();
    CreateSettingsPanel();
    CreateFontChooser();
    // What grows with the window: the document and the picture share its
    // height, both take its width; the rest stays with the nearer edges.
    Anchor(fontNameLabel_, 0, 0, 1, 0);
    Anchor(fontNotesLabel_, 0, 0, 1, 0);
    Anchor(documentBox_, 0, 0, 1, 0.5);
    Anchor(pictureBox_, 0, 0.5, 1, 0.5);
    Anchor(fontBar_, 1, 0, 0, 1);
    Anchor(exitButton_, 1, 1, 0, 0);
    for (QWidget* below : std::initializer_list<QWidget*>{moreButton_, saveButton_, openButton_,
                                                          viewZoomLabel_, aboutButton_}) {
        Anchor(below, 0, 1, 0, 0);
    }
    for (QWidget* below : PanelControls()) Anchor(below, 0, 1, 0, 0);
}

void frmMain::Anchor(QWidget* control, double moveX, double moveY, double growX, double growY) {
    anchors_.append({control, control->geometry(), moveX, moveY, growX, growY});
}

void frmMain::LayOut() {
    // Less than nothing where the screen is smaller than the layout.
    const QSize grown = size() - startSize_;
    // The document takes the upper half of the growth, the picture the rest,
    // so that together they take all of it.
    const auto share = [](double part, int growth) {
        return part == 0.5 ? growth / 2 : qRound(part * growth);
    };
    const int dx = grown.width();
    const int dy = grown.height();
    for (const Anchored& anchored : anchors_) {
        const int x = share(anchored.MoveX, dx);
        const int y = share(anchored.MoveY, dy);
        const int h = anchored.MoveY == 0.5 ? dy - dy / 2 : share(anchored.GrowY, dy);
        anchored.Control->setGeometry(
            anchored.Start.adjusted(x, y, x + share(anchored.GrowX, dx), y + h));
    }
    PlaceFontChooser();
    fontLine_.Refresh();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void frmMain::CreateCommandButtons() {
    aboutButton_ =
        PlaceButton(this, "Command5", ui::TwipScale::Rect(120, 8160, 975, 375), tr("&About..."));
    openButton_ =
        PlaceButton(this, "Command4", ui::TwipScale::Rect(2640, 8160, 1095, 375), tr("&Open..."));
    saveButton_ =
        PlaceButton(this, "Command3", ui::TwipScale::Rect(3840, 8160, 1095, 375), tr("&Save..."));
    moreButton_ =
        PlaceButton(this, "Command2", ui::TwipScale::Rect(5040, 8160, 1095, 375), tr("&More >>"));
    exitButton_ =
        PlaceButton(this, "Command1", ui::TwipScale::Rect(6240, 8160, 1215, 375), tr("E&xit"));
    // In the free space of the row, between About... and Open...
    viewZoomLabel_ =
        Place<ViewZoomLabel>(this, "ViewZoomLabel", ui::TwipScale::Rect(1200, 8160, 1335, 375));
}

void frmMain::CreateSettingsPanel() {
    indentsButton_ = Place<QRadioButton>(this, "Option1", ui::TwipScale::Rect(240, 8760, 855, 255));
    indentsButton_->setText(tr("&Indents"));
    spacingBox_ = Place<SettingBox>(this, "Text3", ui::TwipScale::Rect(1080, 8760, 495, 285));
    noIndentsButton_ =
        Place<QRadioButton>(this, "Option2", ui::TwipScale::Rect(1680, 8760, 1095, 255));
    noIndentsButton_->setText(tr("&No Indents"));
    foreColourSwatch_ =
        Place<ColourSwatch>(this, "Picture3", ui::TwipScale::Rect(3120, 8760, 615, 255));
    backColourSwatch_ =
        Place<ColourSwatch>(this, "Picture4", ui::TwipScale::Rect(3840, 8760, 615, 255));
    leftMarginLabel_ = PlaceLabel(this, "Label3", ui::TwipScale::Rect(240, 9120, 735, 255),
                                  tr("L&eft field:"), Qt::AlignRight);
    leftMarginBox_ = Place<SettingBox>(this, "Text4", ui::TwipScale::Rect(1080, 9120, 735, 285));
    upperMarginLabel_ = PlaceLabel(this, "Label4", ui::TwipScale::Rect(1920, 9120, 975, 255),
                                   tr("&Upper field:"), Qt::AlignRight);
    upperMarginBox_ = Place<SettingBox>(this, "Text5", ui::TwipScale::Rect(3000, 9120, 735, 285));
    zoomLabel_ = PlaceLabel(this, "Label2", ui::TwipScale::Rect(240, 9480, 735, 255), tr("&Zoom:"),
                            Qt::AlignRight);
    zoomBar_ = PlaceScrollBar(this, "HScroll1", ui::TwipScale::Rect(1080, 9480, 3375, 255),
                              Qt::Horizontal);
    // A scroll bar steps back for Right, Up and the wheel turned forward, as
    // a page scrolls; the zoom is to grow with them.
    zoomBar_->setInvertedControls(false);
    zoomValueLabel_ = PlaceLabel(this, "ZoomValueLabel", ui::TwipScale::Rect(4560, 9480, 420, 255),
                                 QString(), Qt::AlignLeft);
    transparentBox_ =
        Place<QCheckBox>(this, "TransparentBox", ui::TwipScale::Rect(5040, 9480, 2415, 255));
    transparentBox_->setText(tr("&Transparent"));
    fitToTextBox_ =
        Place<QCheckBox>(this, "FitToTextBox", ui::TwipScale::Rect(5040, 9120, 2415, 255));
    fitToTextBox_->setText(tr("&Fit to text"));
    proportionalBox_ =
        Place<QCheckBox>(this, "ProportionalBox", ui::TwipScale::Rect(5040, 8760, 2415, 255));
    proportionalBox_->setText(tr("&Proportional"));
    CreateLetteringRow();
}

void frmMain::CreateLetteringRow() {
    // A row below the panel's first three.
    wrapLabel_ = PlaceLabel(this, "WrapLabel", ui::TwipScale::Rect(240, 9840, 735, 255),
                            tr("&Wrap at:"), Qt::AlignRight);
    wrapBox_ = Place<SettingBox>(this, "WrapBox", ui::TwipScale::Rect(1080, 9840, 735, 285));
    alignLabel_ = PlaceLabel(this, "AlignLabel", ui::TwipScale::Rect(1920, 9840, 975, 255),
                             tr("Ali&gn:"), Qt::AlignRight);
    alignBox_ = Place<QComboBox>(this, "AlignBox", ui::TwipScale::Rect(3000, 9840, 1455, 285));
    // In the order of Alignment.
    alignBox_->addItems({tr("Left"), tr("Centre"), tr("Right")});
    kernBox_ = Place<QCheckBox>(this, "KernBox", ui::TwipScale::Rect(5040, 9840, 2415, 255));
    kernBox_->setText(tr("&Kerning"));
    outlineLabel_ = PlaceLabel(this, "OutlineLabel", ui::TwipScale::Rect(240, 10200, 735, 255),
                               tr("Contou&r:"), Qt::AlignRight);
    outlineBox_ =
        Place<SettingBox>(this, "OutlineBox", ui::TwipScale::Rect(1080, 10200, 1455, 285));
    shadowLabel_ = PlaceLabel(this, "ShadowLabel", ui::TwipScale::Rect(2640, 10200, 735, 255),
                              tr("S&hadow:"), Qt::AlignRight);
    shadowBox_ = Place<SettingBox>(this, "ShadowBox", ui::TwipScale::Rect(3480, 10200, 1455, 285));
    tabSizeLabel_ = PlaceLabel(this, "TabSizeLabel", ui::TwipScale::Rect(5040, 10200, 975, 255),
                               tr("Ta&b size:"), Qt::AlignRight);
    tabSizeBox_ = Place<SettingBox>(this, "TabSizeBox", ui::TwipScale::Rect(6120, 10200, 735, 285));
    canvasLabel_ = PlaceLabel(this, "CanvasLabel", ui::TwipScale::Rect(240, 10560, 735, 255),
                              tr("&Canvas:"), Qt::AlignRight);
    canvasBox_ = Place<SettingBox>(this, "CanvasBox", ui::TwipScale::Rect(1080, 10560, 1455, 285));
}

void frmMain::SetInitialState() {
    fontNameLabel_->setText(tr("Font name: Default"));
    documentBox_->setFont(DocumentFont());
    documentBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    documentBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    documentBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    documentBox_->setTabChangesFocus(true);  // Tab walks the window's controls
    documentBox_->setPlainText(kInitialDocument);
    pictureBox_->SetSurface(&surfaces_.Output);
    viewZoomLabel_->Follow(pictureBox_);
    SetQuietly(fontBar_, 0, 32767, 0);
    indentsButton_->setChecked(true);
    ShowSettings(SharedState::StartSettings(FontRecord{}, false));
    ShowSettingsPanel(false);
}

void frmMain::SetTabOrder() {
    // As the window reads: the document, the picture and the font bar beside
    // them, then the button row and the panel's rows, each left to right.
    const QList<QWidget*> order = {
        documentBox_,     pictureBox_,       fontBar_,          aboutButton_,     openButton_,
        saveButton_,      moreButton_,       exitButton_,       indentsButton_,   spacingBox_,
        noIndentsButton_, foreColourSwatch_, backColourSwatch_, proportionalBox_, leftMarginBox_,
        upperMarginBox_,  fitToTextBox_,     zoomBar_,          transparentBox_,  wrapBox_,
        alignBox_,        kernBox_,          outlineBox_,       shadowBox_,       tabSizeBox_,
        canvasBox_};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // The chooser, right of the font bar, between it and the button row.
    for (QWidget* next : std::initializer_list<QWidget*>{fontChooser_->Map(), fontChooser_->List(),
                                                         fontChooser_->Filter()})
        setTabOrder(fontBar_, next);
}

void frmMain::ConnectHandlers() {
    connect(documentBox_, &QPlainTextEdit::textChanged, this, [this] {
        if (!renderOnTextChange_) return;
        Render();
        FollowCaret();
    });
    ConnectSettingHandlers();
    ConnectDocumentCommands();
}

QString frmMain::DocumentText() const {
    // The text box separates its lines with paragraph (or, after Shift+Enter,
    // line) separators; the renderer wants CR LF.
    return WithCrLfBreaks(documentBox_->document()->toRawText());
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_ || event->spontaneous()) return;
    shownOnce_ = true;
    // Now on its screen: the layout fitted to it.
    SetClientHeight(extended_ ? kExtendedHeight : kCollapsedHeight);
    ui::CentreOnScreen(*this);
    Activate();
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new theme: the notes' colours are made readable on it again.
    if (event->type() == QEvent::PaletteChange) fontLine_.Refresh();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The editor asks about unsaved changes first; cancelled, nothing closes.
    if (editor_ && editor_->isVisible() && !editor_->close()) {
        event->ignore();
        return;
    }
    event->accept();
    if (ended_) return;
    ended_ = true;
    messages_.EndProgram(0);
}

void frmMain::SetClientHeight(int twips) {
    // The panel's rows come and go at the bottom; what the user grew the
    // window by stays.
    const QSize start(ui::TwipScale::Pixels(kClientWidth) + ChooserPixels(),
                      ui::TwipScale::Pixels(twips));
    const QSize grown =
        anchors_.isEmpty() ? QSize(0, 0) : (size() - startSize_).expandedTo(QSize(0, 0));
    startSize_ = start;
    // The start size is the smallest the window takes, unless the screen is smaller.
    const QSize least = start - QSize(0, kShrinkableHeight);
    setMinimumSize(start.boundedTo(ui::ClientRoom(*this)).expandedTo(least));
    resize(minimumSize() + grown);
    ui::KeepOnScreen(*this);
}

QList<QWidget*> frmMain::PanelControls() const {
    return {indentsButton_,    spacingBox_,      noIndentsButton_, foreColourSwatch_,
            backColourSwatch_, leftMarginLabel_, leftMarginBox_,   upperMarginLabel_,
            upperMarginBox_,   zoomLabel_,       zoomBar_,         zoomValueLabel_,
            transparentBox_,   fitToTextBox_,    proportionalBox_, wrapLabel_,
            wrapBox_,          alignLabel_,      alignBox_,        outlineLabel_,
            outlineBox_,       shadowLabel_,     shadowBox_,       kernBox_,
            tabSizeLabel_,     tabSizeBox_,      canvasLabel_,     canvasBox_};
}

void frmMain::ShowSettingsPanel(bool visible) {
    for (QWidget* control : PanelControls()) control->setVisible(visible);
}

void frmMain::Activate() {
    if (const std::optional<Failure> failure = LoadFonts(fontFolders_, state_)) {
        ended_ = true;
        messages_.Show(LoadFailureText(*failure), ui::Messages::kWarning,
                       QStringLiteral("Glyphoria 1.00"));
        messages_.EndProgram(1);
        return;
    }
    SetQuietly(fontBar_, 1, state_.FontCount(), 1);
    ShowStartValues();
    Render();
}

void frmMain::ShowStartValues() {
    // The controls show exactly the values the load gave the render.
    ShowSettings(state_.Settings);
    for (QCheckBox* box : {transparentBox_, fitToTextBox_, proportionalBox_, kernBox_})
        box->setChecked(false);
    canvas_ = {start::kPictureWidth, start::kPictureHeight};
    surfaces_.Output.Resize(start::kPictureWidth, start::kPictureHeight);

    surfaces_.Output.SetBackColor(state_.Settings.BackColor);
    ShowFontLine();
}

void frmMain::ShowSettings(const RenderSettings& settings) {
    // The spacing box shows its start text, which stands for the start gaps.
    spacingBox_->setText(kStartSpacing);
    leftMarginBox_->setText(QString::number(settings.LeftMargin));
    upperMarginBox_->setText(QString::number(settings.UpperMargin));
    wrapBox_->setText(LetteringText::WrapWidthText(settings.WrapWidth));
    // No outline and no shadow at the start: their boxes are empty.
    outlineBox_->clear();
    shadowBox_->clear();
    tabSizeBox_->setText(QString::number(settings.TabSize));
    canvasBox_->setText(PictureSize{start::kPictureWidth, start::kPictureHeight}.Text());
    for (SettingBox* box : {spacingBox_, leftMarginBox_, upperMarginBox_, wrapBox_, outlineBox_,
                            shadowBox_, tabSizeBox_, canvasBox_})
        box->ClearMark();
    alignBox_->setCurrentIndex(static_cast<int>(settings.Align));
    foreColourSwatch_->SetBackColor(settings.ForeColor);
    backColourSwatch_->SetBackColor(settings.BackColor);
    SetQuietly(zoomBar_, Zoom::kMin, Zoom::kMax, settings.Zoom);
}

void frmMain::Render() {
    if (ended_) return;
    UseEditedFont();
    // One job gives the picture, the note of missing characters, the strip
    // for the font check and, on request, the transparency.
    const bool fit = fitToTextBox_->isChecked();
    const QString raw = documentBox_->document()->toRawText();
    const int position = documentBox_->textCursor().position();
    const qint64 breaks = BreaksBefore(raw, position);
    caret_ = {breaks, position + breaks};
    job_ = std::make_shared<const PictureJob>(
        WithCrLfBreaks(raw), state_.CurrentFont, state_.Settings,
        fit ? PictureFrame::Fitted() : PictureFrame::Window(canvas_.Width, canvas_.Height),
        &strips_);
    const PictureJob& job = *job_;
    std::optional<Failure> failure;
    if (fit) {
        failure = job.StripFailure();
        ShowFitted(job);
    } else {
        failure = PresentPicture(job, surfaces_);
        fitted_ = PixelImage();
        pictureBox_->SetPicture(PixelImage());
        frameNote_ = job.CutsOff()
                         ? tr("The text runs past the picture: tick Fit to text to save all of it")
                         : QString();
    }
    stripFailure_ = failure ? ui::ReasonText::WithPath(*failure) : QString();
    CheckFont(job);
    ShowFontLine();
    UpdateTransparency(job);
    DescribeState();
    FollowInChooser();
    pictureBox_->Refresh();
    ++renderCount_;
    emit rendered();
}

void frmMain::CheckFont(const PictureJob& job) {
    missing_ = job.Missing();
    if (job.StripFailure()) {
        fontProblems_.clear();
        checkedStrip_ = PixelImage();
        return;
    }
    // The strip is checked again only when it or the font changed.
    const PixelImage& strip = job.Strip();
    if (strip == checkedStrip_ && state_.CurrentFont == checkedFont_) return;
    fontProblems_ = ui::ReasonText::Shown(FontCheck::ProblemsOfStrip(strip, state_.CurrentFont));
    checkedStrip_ = strip;
    checkedFont_ = state_.CurrentFont;
}

void frmMain::UpdateTransparency(const PictureJob& job) {
    // The picture box lets go of the mask first, so that the new one is
    // drawn into the same pixels.
    pictureBox_->SetTransparencyMask(PixelImage());
    const bool shown = !fitToTextBox_->isChecked() || !fitted_.IsNull();
    if (!transparentBox_->isChecked() || !shown ||
        job.DrawMask(transparencyMask_, kMaxPreviewBytes))
        transparencyMask_ = PixelImage();
    pictureBox_->SetTransparencyMask(transparencyMask_);
}

void frmMain::ShowFitted(const PictureJob& job) {
    frameNote_.clear();
    // The picture box lets go of the picture first, so that the new one is
    // drawn into the same pixels: a keystroke then touches no fresh memory.
    pictureBox_->SetPicture(PixelImage());
    if (const std::optional<Failure> failure = job.Check(); failure && !job.StripFailure()) {
        fitted_ = PixelImage();
        frameNote_ = tr("Nothing to show: %1").arg(ui::ReasonText::Shown(*failure));
    } else if (transparentBox_->isChecked() || job.DrawPicture(fitted_, kMaxPreviewBytes)) {
        fitted_ = PixelImage();
        // Too large to keep whole, or transparent, which would take a second
        // whole picture for the mask: the part in view is drawn as it is
        // shown, with the mask of that part alone.
        pictureBox_->SetBandedPicture(job_, transparentBox_->isChecked());
        return;
    }
    // A picture of one pixel in the back colour stands for none.
    PixelImage shown = fitted_;
    if (shown.IsNull()) {
        shown = PixelImage(1, 1, PixelImage::Format::Rgb32);
        shown.Fill(ToRgb(state_.Settings.BackColor));
    }
    pictureBox_->SetPicture(shown);
}

QImage frmMain::PictureAsShown() const {
    if (!job_) return QImage();
    const Result<PixelImage> shown =
        job_->ShownPicture(transparentBox_->isChecked(), kMaxPreviewBytes);
    if (!shown) return QImage();
    QImage image = ui::ToQImage(shown.Value());
    // What is pasted from the clipboard states the resolution of the files.
    image.setDotsPerMeterX(PictureFormat::kPixelsPerMetre);
    image.setDotsPerMeterY(PictureFormat::kPixelsPerMetre);
    return image;
}

void frmMain::FollowCaret() {
    if (!job_) return;
    // The drawn line of the character before the caret, the one just typed:
    // with wrapping, a text line is as many drawn lines as its breaks make.
    const TextLayout& layout = job_->Bands().Layout();
    const qint64 line = layout.DrawnLineAt(caret_.Line, caret_.At - 1);
    const qint64 zoom = job_->Magnification().Factor();
    const TextLayout::Reach reach = layout.LineReach();
    const qint64 top = (layout.LineTop(line) + reach.Top) * zoom;
    const qint64 height = std::max<qint64>(reach.Height, 1) * zoom;
    if (top < 0 || top + height > INT_MAX) return;
    pictureBox_->Follow(QRect(0, int(top), 1, int(height)));
}

void frmMain::ShowFontLine() {
    fontLine_.Show({state_.CurrentFont.Name, stripFailure_, fontProblems_, missing_, frameNote_});
}

}  // namespace glyphoria::mainwindow
