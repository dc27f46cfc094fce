// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/frmMain.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QShowEvent>

#include "fonts/FontLoader.h"
#include "fonts/StartValues.h"
#include "mainwindow/SelectorBar.h"
#include "render/FontCheck.h"
#include "render/MissingGlyphs.h"
#include "render/TransparencyMask.h"
#include "render/Zoom.h"
#include "ui/AppIcon.h"
#include "ui/ScreenPlacement.h"
#include "ui/TwipScale.h"

namespace glyphoria::ui {

namespace {

const QString kInitialDocument = QStringLiteral(
    "This text was written with \r\n"
    "multifont \r\n"
    "method\r\n"
    "0123456789\r\n");

const QString kStartSpacing = QString::fromUtf16(start::kSpacingText);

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

// Sets a scroll bar without running its Change handling.
void SetQuietly(QScrollBar* bar, int minimum, int maximum, int position) {
    const QSignalBlocker blocker(bar);
    bar->setMinimum(minimum);
    bar->setMaximum(maximum);
    bar->setValue(position);
}

}  // namespace

frmMain::frmMain(FontFolders fontFolders, CommonDialog& cdl, Messages& messages, Registry& registry,
                 ProgramLauncher& launcher, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      fontFolders_(std::move(fontFolders)),
      cdl_(cdl),
      messages_(messages),
      registry_(registry),
      launcher_(launcher) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(tr("Glyphoria Library Demo"));
    setWindowIcon(AppIcon::Icon());
    setFont(ControlFont());
    // The start size is the layout's, and the smallest the window takes.
    SetClientHeight(kCollapsedHeight);
    CreateControls();
    SetInitialState();
    SetTabOrder();
    ConnectHandlers();
    CreateShortcuts();
    DescribeControls();
    setAcceptDrops(true);
    Text1->setFocus();
}

frmMain::~frmMain() {
    // The controls go after this window's own members: a box losing the focus
    // as it is deleted must not reach the handlers any more.
    for (QObject* control : children()) control->disconnect(this);
}

void frmMain::CreateControls() {
    Label1 =
        PlaceLabel(this, "Label1", TwipScale::Rect(120, 120, 6855, 375), QString(), Qt::AlignLeft);
    Text1 = Place<QPlainTextEdit>(this, "Text1", TwipScale::Rect(120, 480, 6855, 3015));
    Picture2 = Place<PictureBox>(this, "Picture2", TwipScale::Rect(120, 3600, 6855, 4455));
    VScroll1 =
        PlaceScrollBar(this, "VScroll1", TwipScale::Rect(7080, 120, 375, 7935), Qt::Vertical);
    // Laid over the free end of Label1's row, right of the font name.
    FontNotesLabel = PlaceLabel(this, "FontNotesLabel", TwipScale::Rect(120, 120, 6855, 375),
                                QString(), Qt::AlignLeft);
    fontLine_.Attach(Label1, FontNotesLabel);
    CreateCommandButtons();
    CreateSettingsPanel();
    // What grows with the window: the document and the picture share its
    // height, both take its width; the rest stays with the nearer edges.
    Anchor(Label1, 0, 0, 1, 0);
    Anchor(FontNotesLabel, 0, 0, 1, 0);
    Anchor(Text1, 0, 0, 1, 0.5);
    Anchor(Picture2, 0, 0.5, 1, 0.5);
    Anchor(VScroll1, 1, 0, 0, 1);
    Anchor(Command1, 1, 1, 0, 0);
    for (QWidget* below : std::initializer_list<QWidget*>{
             Command2, Command3, Command4, Command5, Option1, Text3, Option2, Picture3, Picture4,
             Label3, Text4, Label4, Text5, Label2, HScroll1, ZoomValueLabel, TransparentBox,
             FitToTextBox, ProportionalBox}) {
        Anchor(below, 0, 1, 0, 0);
    }
}

void frmMain::Anchor(QWidget* control, double moveX, double moveY, double growX, double growY) {
    anchors_.append({control, control->geometry(), moveX, moveY, growX, growY});
}

void frmMain::LayOut() {
    const QSize grown = (size() - minimumSize()).expandedTo(QSize(0, 0));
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
    fontLine_.Refresh();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void frmMain::CreateCommandButtons() {
    Command5 = PlaceButton(this, "Command5", TwipScale::Rect(120, 8160, 975, 375), tr("&About..."));
    Command4 =
        PlaceButton(this, "Command4", TwipScale::Rect(2640, 8160, 1095, 375), tr("&Open..."));
    Command3 =
        PlaceButton(this, "Command3", TwipScale::Rect(3840, 8160, 1095, 375), tr("&Save..."));
    Command2 =
        PlaceButton(this, "Command2", TwipScale::Rect(5040, 8160, 1095, 375), tr("&More >>"));
    Command1 = PlaceButton(this, "Command1", TwipScale::Rect(6240, 8160, 1215, 375), tr("E&xit"));
}

void frmMain::CreateSettingsPanel() {
    Option1 = Place<QRadioButton>(this, "Option1", TwipScale::Rect(240, 8760, 855, 255));
    Option1->setText(tr("&Indents"));
    Text3 = Place<SettingBox>(this, "Text3", TwipScale::Rect(1080, 8760, 495, 285));
    Option2 = Place<QRadioButton>(this, "Option2", TwipScale::Rect(1680, 8760, 1095, 255));
    Option2->setText(tr("&No Indents"));
    Picture3 = Place<ColourSwatch>(this, "Picture3", TwipScale::Rect(3120, 8760, 615, 255));
    Picture4 = Place<ColourSwatch>(this, "Picture4", TwipScale::Rect(3840, 8760, 615, 255));
    Label3 = PlaceLabel(this, "Label3", TwipScale::Rect(240, 9120, 735, 255), tr("L&eft field:"),
                        Qt::AlignRight);
    Text4 = Place<SettingBox>(this, "Text4", TwipScale::Rect(1080, 9120, 735, 285));
    Label4 = PlaceLabel(this, "Label4", TwipScale::Rect(1920, 9120, 975, 255), tr("&Upper field:"),
                        Qt::AlignRight);
    Text5 = Place<SettingBox>(this, "Text5", TwipScale::Rect(3000, 9120, 735, 285));
    Label2 = PlaceLabel(this, "Label2", TwipScale::Rect(240, 9480, 735, 255), tr("&Zoom:"),
                        Qt::AlignRight);
    HScroll1 =
        PlaceScrollBar(this, "HScroll1", TwipScale::Rect(1080, 9480, 3375, 255), Qt::Horizontal);
    // A scroll bar steps back for Right, Up and the wheel turned forward, as
    // a page scrolls; the zoom is to grow with them.
    HScroll1->setInvertedControls(false);
    ZoomValueLabel = PlaceLabel(this, "ZoomValueLabel", TwipScale::Rect(4560, 9480, 420, 255),
                                QString(), Qt::AlignLeft);
    TransparentBox =
        Place<QCheckBox>(this, "TransparentBox", TwipScale::Rect(5040, 9480, 2415, 255));
    TransparentBox->setText(tr("&Transparent"));
    // Reached by Alt+T or a click; the Tab order of the panel stays as it was.
    TransparentBox->setFocusPolicy(Qt::ClickFocus);
    FitToTextBox = Place<QCheckBox>(this, "FitToTextBox", TwipScale::Rect(5040, 9120, 2415, 255));
    FitToTextBox->setText(tr("&Fit to text"));
    FitToTextBox->setFocusPolicy(Qt::ClickFocus);
    ProportionalBox =
        Place<QCheckBox>(this, "ProportionalBox", TwipScale::Rect(5040, 8760, 2415, 255));
    ProportionalBox->setText(tr("&Proportional"));
    ProportionalBox->setFocusPolicy(Qt::ClickFocus);
}

void frmMain::SetInitialState() {
    Label1->setText(tr("Font name: Default"));
    Text1->setFont(DocumentFont());
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);  // Tab walks the window's controls
    Text1->setPlainText(kInitialDocument);
    Picture2->SetSurface(&surfaces_.Picture2);
    SetQuietly(VScroll1, 0, 32767, 0);
    Option1->setChecked(true);
    ShowSettings(SharedState::StartSettings(FontRecord{}, false));
    ShowSettingsPanel(false);
}

void frmMain::SetTabOrder() {
    const QList<QWidget*> order = {Text1,   Picture2, VScroll1, Command1, Command2, Option1,
                                   Option2, Picture3, Picture4, HScroll1, Text3,    Text4,
                                   Text5,   Command3, Command4, Command5};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void frmMain::ConnectHandlers() {
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        if (renderOnTextChange_) Render();
    });
    ConnectSettingHandlers();
    ConnectDocumentCommands();
}

QString frmMain::DocumentText() const {
    // The text box separates its lines with paragraph (or, after Shift+Enter,
    // line) separators; the renderer wants CR LF.
    return WithCrLfBreaks(Text1->document()->toRawText());
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_ || event->spontaneous()) return;
    shownOnce_ = true;
    ui::CentreOnScreen(*this);
    Activate();
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new theme: the notes' colours are made readable on it again.
    if (event->type() == QEvent::PaletteChange) fontLine_.Refresh();
}

void frmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    if (ended_) return;
    ended_ = true;
    messages_.EndProgram(0);
}

void frmMain::SetClientHeight(int twips) {
    // The panel's rows come and go at the bottom; what the user grew the
    // window by stays.
    const QSize minimum(TwipScale::Pixels(kClientWidth), TwipScale::Pixels(twips));
    const QSize grown =
        anchors_.isEmpty() ? QSize(0, 0) : (size() - minimumSize()).expandedTo(QSize(0, 0));
    setMinimumSize(minimum);
    resize(minimum + grown);
}

void frmMain::ShowSettingsPanel(bool visible) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             Option1, Text3, Option2, Picture3, Picture4, Label3, Text4, Label4, Text5, Label2,
             HScroll1, ZoomValueLabel, TransparentBox, FitToTextBox, ProportionalBox}) {
        control->setVisible(visible);
    }
}

void frmMain::Activate() {
    if (const std::optional<LoadFailure> failure = LoadFonts(fontFolders_, state_)) {
        ended_ = true;
        messages_.Show(failure->Text(), Messages::kWarning, LoadFailure::Title());
        messages_.EndProgram(1);
        return;
    }
    SetQuietly(VScroll1, 1, state_.FontCount(), 1);
    ShowStartValues();
    Render();
}

void frmMain::ShowStartValues() {
    // The controls show exactly the values the load gave the render.
    ShowSettings(state_.Settings);
    for (QCheckBox* box : {TransparentBox, FitToTextBox, ProportionalBox}) box->setChecked(false);
    surfaces_.Picture2.SetBackColor(state_.Settings.BackColor);
    ShowFontLine();
}

void frmMain::ShowSettings(const RenderSettings& settings) {
    // The spacing box shows its start text, which stands for the start gaps.
    Text3->setText(kStartSpacing);
    Text4->setText(QString::number(settings.LeftField));
    Text5->setText(QString::number(settings.UpperField));
    for (SettingBox* box : {Text3, Text4, Text5}) box->ClearMark();
    Picture3->SetBackColor(settings.ForeColor);
    Picture4->SetBackColor(settings.BackColor);
    SetQuietly(HScroll1, Zoom::kMin, Zoom::kMax, settings.Zoom);
}

void frmMain::Render() {
    if (ended_) return;
    // One job gives the picture, the note of missing characters, the strip
    // for the font check and, on request, the transparency.
    const bool fit = FitToTextBox->isChecked();
    job_ = std::make_shared<const PictureJob>(DocumentText(), state_.CurrentFont, state_.Settings,
                                              fit ? PictureFrame::Fitted() : PictureFrame::Window(),
                                              &strips_);
    const PictureJob& job = *job_;
    std::optional<Failure> failure;
    if (fit) {
        failure = job.StripFailure();
        ShowFitted(job);
    } else {
        failure = PresentPicture(job, surfaces_);
        fitted_ = QImage();
        Picture2->SetPicture(QImage());
        frameNote_ = job.CutsOff()
                         ? tr("The text runs past the picture: tick Fit to text to save all of it")
                         : QString();
    }
    stripFailure_ = failure ? failure->WithPath() : QString();
    CheckFont(job);
    ShowFontLine();
    UpdateTransparency(job);
    DescribeState();
    Picture2->Refresh();
    ++renderCount_;
    emit rendered();
}

void frmMain::CheckFont(const PictureJob& job) {
    missing_ = job.Missing();
    if (job.StripFailure()) {
        fontProblems_.clear();
        checkedStrip_ = QImage();
        return;
    }
    // The strip is checked again only when it or the font changed.
    const QImage& strip = job.Strip();
    if (strip == checkedStrip_ && state_.CurrentFont == checkedFont_) return;
    fontProblems_ = FontCheck::ProblemsOfStrip(strip, state_.CurrentFont);
    checkedStrip_ = strip;
    checkedFont_ = state_.CurrentFont;
}

void frmMain::UpdateTransparency(const PictureJob& job) {
    transparencyMask_ = QImage();
    const bool shown = !FitToTextBox->isChecked() || !fitted_.isNull();
    if (TransparentBox->isChecked() && shown) {
        if (const Result<QImage> mask = job.Mask(kMaxPreviewBytes))
            transparencyMask_ = mask.Value();
    }
    Picture2->SetTransparencyMask(transparencyMask_);
}

void frmMain::ShowFitted(const PictureJob& job) {
    frameNote_.clear();
    fitted_ = QImage();
    if (const std::optional<Failure> failure = job.Check(); failure && !job.StripFailure()) {
        frameNote_ = tr("Nothing to show: %1").arg(failure->Description);
    } else if (const Result<QImage> picture = job.Picture(kMaxPreviewBytes)) {
        fitted_ = picture.Value();
    } else {
        frameNote_ = tr("The whole picture, %1 x %2 pixels, is too large to show; Save writes "
                        "all of it")
                         .arg(job.Width())
                         .arg(job.Height());
    }
    // A picture of one pixel in the back colour stands for none.
    QImage shown = fitted_;
    if (shown.isNull()) {
        shown = QImage(1, 1, QImage::Format_RGB32);
        shown.fill(ToQRgb(state_.Settings.BackColor));
    }
    Picture2->SetPicture(shown);
}

QImage frmMain::PictureAsShown() const {
    const QImage picture = FitToTextBox->isChecked() ? fitted_ : surfaces_.Picture2.Image();
    if (transparencyMask_.isNull() || transparencyMask_.size() != picture.size()) return picture;
    return TransparencyMask::Apply(picture, transparencyMask_);
}

void frmMain::ShowFontLine() {
    fontLine_.Show({state_.CurrentFont.Name, stripFailure_, fontProblems_, missing_, frameNote_});
}

}  // namespace glyphoria::ui
