// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/frmMain.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <QShowEvent>

#include "about/frmAbout.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "fonts/FontLoader.h"
#include "fonts/SpacingText.h"
#include "render/FontCheck.h"
#include "render/MissingGlyphs.h"
#include "render/PictureFormat.h"
#include "render/TransparencyMask.h"
#include "ui/AppIcon.h"
#include "ui/TwipScale.h"

namespace glyphoria::ui {

namespace {

constexpr int kClientWidth = 7590;
constexpr int kCollapsedHeight = 8640;  // ends just below the button row
constexpr int kExtendedHeight = 9825;   // shows the whole settings panel

const QString kInitialDocument = QStringLiteral(
    "This text was written with \r\n"
    "multifont \r\n"
    "method\r\n"
    "0123456789\r\n");

const QString kStartSpacing = QStringLiteral("h,1");

const char* const kTagProperty = "Tag";

const QString kSaveFilter = QStringLiteral("Bitmap(*.bmp)|*.bmp|PNG image(*.png)|*.png");

constexpr int kNotesGap = 8;                // pixels between the font name and the notes beside it
constexpr qsizetype kToolTipListLine = 30;  // missing characters named on one tool tip line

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

QScrollBar* PlaceScrollBar(QWidget* parent, const char* name, QRect rect,
                           Qt::Orientation orientation) {
    auto* bar = Place<QScrollBar>(parent, name, rect);
    bar->setOrientation(orientation);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTracking(false);  // a drag applies once, when the thumb is released
    bar->setFocusPolicy(Qt::WheelFocus);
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

frmMain::frmMain(FontFolders fontFolders, CommonDialog& cdl, Messages& messages,
                 Registry& registry, ProgramLauncher& launcher, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      fontFolders_(std::move(fontFolders)),
      cdl_(cdl),
      messages_(messages),
      registry_(registry),
      launcher_(launcher) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Glyphoria Library Demo"));
    setWindowIcon(AppIcon::Icon());
    setFont(ControlFont());
    setFixedSize(QSize(TwipScale::Pixels(kClientWidth), TwipScale::Pixels(kCollapsedHeight)));
    CreateControls();
    SetInitialState();
    SetTabOrder();
    ConnectHandlers();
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
    Label5 =
        PlaceLabel(this, "Label5", TwipScale::Rect(120, 120, 6855, 375), QString(), Qt::AlignLeft);
    Label5->setStyleSheet(QStringLiteral("QLabel { color: #a04000; }"));
    Label5->hide();
    CreateCommandButtons();
    CreateSettingsPanel();
}

void frmMain::CreateCommandButtons() {
    Command5 = PlaceButton(this, "Command5", TwipScale::Rect(120, 8160, 975, 375), tr("About..."));
    Command4 = PlaceButton(this, "Command4", TwipScale::Rect(2640, 8160, 1095, 375), tr("Open..."));
    Command3 = PlaceButton(this, "Command3", TwipScale::Rect(3840, 8160, 1095, 375), tr("Save..."));
    Command2 = PlaceButton(this, "Command2", TwipScale::Rect(5040, 8160, 1095, 375), tr("More >>"));
    Command1 = PlaceButton(this, "Command1", TwipScale::Rect(6240, 8160, 1215, 375), tr("Exit"));
}

void frmMain::CreateSettingsPanel() {
    Option1 = Place<QRadioButton>(this, "Option1", TwipScale::Rect(240, 8760, 855, 255));
    Option1->setText(tr("Indents"));
    Text3 = Place<SettingBox>(this, "Text3", TwipScale::Rect(1080, 8760, 495, 285));
    Option2 = Place<QRadioButton>(this, "Option2", TwipScale::Rect(1680, 8760, 1095, 255));
    Option2->setText(tr("No Indents"));
    Picture3 = Place<ColourSwatch>(this, "Picture3", TwipScale::Rect(3120, 8760, 615, 255));
    Picture4 = Place<ColourSwatch>(this, "Picture4", TwipScale::Rect(3840, 8760, 615, 255));
    Label3 = PlaceLabel(this, "Label3", TwipScale::Rect(240, 9120, 735, 255), tr("Left field:"),
                        Qt::AlignRight);
    Text4 = Place<SettingBox>(this, "Text4", TwipScale::Rect(1080, 9120, 735, 285));
    Label4 = PlaceLabel(this, "Label4", TwipScale::Rect(1920, 9120, 975, 255), tr("Upper field:"),
                        Qt::AlignRight);
    Text5 = Place<SettingBox>(this, "Text5", TwipScale::Rect(3000, 9120, 735, 285));
    Label2 = PlaceLabel(this, "Label2", TwipScale::Rect(240, 9480, 735, 255), tr("Zoom:"),
                        Qt::AlignRight);
    HScroll1 =
        PlaceScrollBar(this, "HScroll1", TwipScale::Rect(1080, 9480, 3375, 255), Qt::Horizontal);
    Check1 = Place<QCheckBox>(this, "Check1", TwipScale::Rect(4560, 9480, 1335, 255));
    Check1->setText(tr("&Transparent"));
    Check1->setToolTip(
        tr("Background transparent in PNG files and on the clipboard; BMP files stay opaque"));
    // Reached by Alt+T or a click; the Tab order of the panel stays as it was.
    Check1->setFocusPolicy(Qt::ClickFocus);
}

void frmMain::SetInitialState() {
    Label1->setText(QStringLiteral("Font name: Default"));
    Text1->setFont(DocumentFont());
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);  // Tab walks the window's controls
    Text1->setPlainText(kInitialDocument);
    Picture2->SetSurface(&surfaces_.Picture2);
    SetQuietly(VScroll1, 0, 32767, 0);
    Command2->setProperty(kTagProperty, QString());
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
    connect(Text3, &SettingBox::lostFocus, this, &frmMain::Text3_LostFocus);
    connect(Text4, &SettingBox::lostFocus, this, &frmMain::Text4_LostFocus);
    connect(Text5, &SettingBox::lostFocus, this, &frmMain::Text5_LostFocus);
    connect(Option1, &QRadioButton::clicked, this, &frmMain::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmMain::Option2_Click);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmMain::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmMain::VScroll1_Change);
    connect(Picture3, &ColourSwatch::clicked, this, &frmMain::Picture3_Click);
    connect(Picture4, &ColourSwatch::clicked, this, &frmMain::Picture4_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMain::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMain::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMain::Command5_Click);
    connect(Check1, &QCheckBox::clicked, this, &frmMain::Check1_Click);
    connect(Picture2->CopyAction, &QAction::triggered, this, &frmMain::CopyPicture);
    connect(Picture2->SaveAction, &QAction::triggered, this, &frmMain::Command3_Click);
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
    CentreOnScreen();
    Activate();
}

void frmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    if (ended_) return;
    ended_ = true;
    messages_.EndProgram(0);
}

void frmMain::CentreOnScreen() {
    const QScreen* where = screen();
    if (where == nullptr) return;
    QRect placed = frameGeometry();
    placed.moveCenter(where->availableGeometry().center());
    move(placed.topLeft());
}

void frmMain::SetClientHeight(int twips) {
    setFixedSize(QSize(TwipScale::Pixels(kClientWidth), TwipScale::Pixels(twips)));
}

void frmMain::ShowSettingsPanel(bool visible) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{Option1, Text3, Option2, Picture3, Picture4, Label3, Text4,
                                         Label4, Text5, Label2, HScroll1, Check1}) {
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
    Check1->setChecked(false);
    surfaces_.Picture2.SetBackColor(state_.Settings.BackColor);
    ShowFontName();
}

void frmMain::ShowSettings(const RenderSettings& settings) {
    // The spacing box shows its start text, which stands for the start gaps.
    Text3->setText(kStartSpacing);
    Text4->setText(QString::number(settings.LeftField));
    Text5->setText(QString::number(settings.UpperField));
    for (SettingBox* box : {Text3, Text4, Text5}) box->ClearMark();
    Picture3->SetBackColor(settings.ForeColor);
    Picture4->SetBackColor(settings.BackColor);
    SetQuietly(HScroll1, 1, 10, settings.Zoom);
}

void frmMain::ShowFontName() {
    const QString caption = QStringLiteral("Font name: ") + state_.CurrentFont.Name;
    if (stripFailure_.isEmpty()) {
        Label1->setText(caption);
        Label1->setStyleSheet(QString());
        ShowFontNotes();
        return;
    }
    // The picture stays clear; say here, without stopping the user, why.
    const QString full =
        tr("%1 - cannot draw with it: %2").arg(caption, QDir::toNativeSeparators(stripFailure_));
    Label1->setText(Label1->fontMetrics().elidedText(full, Qt::ElideMiddle, Label1->width()));
    Label1->setToolTip(full);
    Label1->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
    Label5->hide();
}

void frmMain::ShowFontNotes() {
    if (!stripFailure_.isEmpty()) return;  // the font name's row tells that failure
    QStringList problems;
    for (const QString& problem : fontProblems_) problems << QStringLiteral("- ") + problem;
    Label1->setToolTip(fontProblems_.isEmpty()
                           ? QString()
                           : tr("The glyph strip of this font has problems:\n%1")
                                 .arg(problems.join(QLatin1Char('\n'))));

    QStringList notes;
    QStringList details;
    if (!fontProblems_.isEmpty()) {
        notes << (fontProblems_.size() == 1 ? tr("strip: 1 problem")
                                            : tr("strip: %1 problems").arg(fontProblems_.size()));
        details << Label1->toolTip();
    }
    if (!missing_.isEmpty()) {
        notes << MissingGlyphs::Summary(missing_);
        details << tr("Not in this font (%1): %2")
                       .arg(missing_.size())
                       .arg(MissingGlyphs::FullList(missing_, kToolTipListLine));
    }
    if (notes.isEmpty()) {
        Label5->hide();
        Label5->setText(QString());
        Label5->setToolTip(QString());
        return;
    }
    const int nameEnd = Label1->x() + Label1->fontMetrics().horizontalAdvance(Label1->text());
    const int left = nameEnd + kNotesGap;
    const int right = Label1->geometry().right();
    Label5->setGeometry(left, Label1->y(), std::max(right - left + 1, 0), Label1->height());
    const QString full = notes.join(QStringLiteral(" · "));
    Label5->setText(Label5->fontMetrics().elidedText(full, Qt::ElideRight, Label5->width()));
    Label5->setToolTip(details.join(QStringLiteral("\n\n")));
    Label5->show();
}

void frmMain::Render() {
    if (ended_) return;
    const QString text = DocumentText();
    // One layout serves the picture and the note of missing characters.
    const TextLayout layout = TextLayout::Build(text, state_.CurrentFont, state_.Settings);
    const std::optional<Failure> failure =
        RenderLayout(layout, state_.CurrentFont, state_.Settings, surfaces_);
    const QString stripFailure = failure ? failure->Description : QString();
    const QList<char32_t> missingBefore = missing_;
    const QStringList problemsBefore = fontProblems_;
    CheckFont(layout, !failure);
    if (stripFailure != stripFailure_) {
        stripFailure_ = stripFailure;
        ShowFontName();
    } else if (missing_ != missingBefore || fontProblems_ != problemsBefore) {
        ShowFontNotes();
    }
    UpdateTransparency(layout);
    Picture2->Refresh();
    ++renderCount_;
    emit rendered();
}

void frmMain::CheckFont(const TextLayout& layout, bool stripLoaded) {
    missing_ = layout.Missing();
    if (!stripLoaded) {
        fontProblems_.clear();
        checkedStrip_ = QImage();
        return;
    }
    // The strip is read afresh at every render; it is checked again only
    // when it or the font changed.
    const QImage& strip = surfaces_.Picture1.Picture();
    if (strip == checkedStrip_ && state_.CurrentFont == checkedFont_) return;
    fontProblems_ = FontCheck::ProblemsOfStrip(strip, state_.CurrentFont);
    checkedStrip_ = strip;
    checkedFont_ = state_.CurrentFont;
}

void frmMain::UpdateTransparency(const TextLayout& layout) {
    const QSize size = surfaces_.Picture2.Image().size();
    if (!Check1->isChecked()) {
        transparencyMask_ = QImage();
    } else if (!stripFailure_.isEmpty()) {
        // Nothing was drawn: the cleared picture is background throughout.
        transparencyMask_ = QImage(size, QImage::Format_RGB32);
        transparencyMask_.fill(TransparencyMask::kClear);
    } else {
        transparencyMask_ = TransparencyMask::OfWindowPicture(
            layout, surfaces_.Picture1.Picture(), state_.CurrentFont, state_.Settings, size);
    }
    Picture2->SetTransparencyMask(transparencyMask_);
}

QImage frmMain::PictureAsShown() const {
    if (transparencyMask_.isNull()) return surfaces_.Picture2.Image();
    return TransparencyMask::Apply(surfaces_.Picture2.Image(), transparencyMask_);
}

void frmMain::Text3_LostFocus() {
    const auto spacing = ParseSpacing(Text3->text(), state_.CurrentFont);
    if (spacing) {
        state_.Settings.LineGap = spacing.Value().first;
        state_.Settings.CharGap = spacing.Value().second;
        Text3->ClearMark();
    } else {
        Text3->MarkInvalid(spacing.Error().Description);
    }
    Render();
}

void frmMain::Text4_LostFocus() { ApplyMargin(Text4, state_.Settings.LeftField); }

void frmMain::Text5_LostFocus() { ApplyMargin(Text5, state_.Settings.UpperField); }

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
    if (!state_.SelectFont(position)) return;
    ShowFontName();
    Render();
}

void frmMain::Picture3_Click() {
    cdl_.Color = state_.Settings.ForeColor;
    if (cdl_.ShowColor()) {
        state_.Settings.ForeColor = cdl_.Color;
        Picture3->SetBackColor(cdl_.Color);
    }
    Render();
}

void frmMain::Picture4_Click() {
    cdl_.Color = state_.Settings.BackColor;
    if (cdl_.ShowColor()) {
        state_.Settings.BackColor = cdl_.Color;
        Picture4->SetBackColor(cdl_.Color);
        surfaces_.Picture2.SetBackColor(cdl_.Color);
    }
    Render();
}

void frmMain::Command1_Click() {
    ended_ = true;
    messages_.EndProgram(0);
}

void frmMain::Command2_Click() {
    const bool extended = Command2->property(kTagProperty).toString() == QLatin1String(">");
    Command2->setText(extended ? tr("More >>") : tr("Less <<"));
    Command2->setProperty(kTagProperty, extended ? QStringLiteral("<") : QStringLiteral(">"));
    SetClientHeight(extended ? kCollapsedHeight : kExtendedHeight);
    ShowSettingsPanel(!extended);
}

void frmMain::Command3_Click() {
    cdl_.FileName = QStringLiteral("pic1.bmp");
    cdl_.Filter = kSaveFilter;
    cdl_.FilterIndex = 1;  // the type of the proposed name
    cdl_.DialogTitle = tr("Save document");
    if (!cdl_.ShowSave()) return;
    Render();
    const QString where = QDir::toNativeSeparators(cdl_.FileName);
    if (!stripFailure_.isEmpty()) {
        messages_.Show(tr("The picture was not saved to %1: its font cannot be drawn.\n\n%2")
                           .arg(where, QDir::toNativeSeparators(stripFailure_)),
                       Messages::kOkOnly);
        return;
    }
    // The name's extension decides; without one, the filter chosen does.
    const PictureFormat::Type type = PictureFormat::FromFileName(
        cdl_.FileName, PictureFormat::FromFilterIndex(cdl_.FilterIndex));
    const QImage picture =
        PictureFormat::KeepsTransparency(type) ? PictureAsShown() : surfaces_.Picture2.Image();
    if (const std::optional<Failure> failure =
            Surface::SavePicture(picture, cdl_.FileName, PictureFormat::WriterFormat(type))) {
        messages_.Show(
            tr("The picture could not be saved to %1.\n\n%2").arg(where, failure->Description),
            Messages::kOkOnly);
    }
}

void frmMain::Command4_Click() {
    cdl_.Filter = QStringLiteral("Text Files(*.txt)|*.txt");
    cdl_.DialogTitle = tr("Open document");
    if (!cdl_.ShowOpen()) return;
    const Result<QStringList> lines = TextFile::ReadLines(cdl_.FileName);
    if (!lines) {
        messages_.Show(tr("The document %1 could not be opened.\n\n%2")
                           .arg(QDir::toNativeSeparators(cdl_.FileName), lines.Error().Description),
                       Messages::kOkOnly);
        return;
    }
    // One render for the whole document, however many lines it has.
    renderOnTextChange_ = false;
    Text1->setPlainText(TextFile::JoinAsDocument(lines.Value()));
    renderOnTextChange_ = true;
    Render();
}

void frmMain::Command5_Click() {
    {
        frmAbout about(registry_, launcher_, messages_, this);
        about.exec();
    }
    Activate();
}

void frmMain::Check1_Click() { Render(); }

void frmMain::CopyPicture() {
    if (!stripFailure_.isEmpty()) {
        messages_.Show(tr("The picture was not copied: its font cannot be drawn.\n\n%1")
                           .arg(QDir::toNativeSeparators(stripFailure_)),
                       Messages::kOkOnly);
        return;
    }
    QGuiApplication::clipboard()->setImage(PictureAsShown());
}

}  // namespace glyphoria::ui
