// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/frmAbout.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "about/AppIdentity.h"
#include "ui/AppIcon.h"
#include "ui/TwipScale.h"

namespace glyphoria::about {

namespace {

// The etched rule above the buttons, end points in twips. Index 0 is drawn
// first, so the grey line lies over the white one's upper row.
struct RuleLine {
    int fromX, fromY, toX, toY;
    QRgb colour;
    // The pen width goes to QPen as it is, without the twip scaling that the end points get.
    int width;
};
constexpr RuleLine kLine1[2] = {
    {0, 2475, 5730, 2505, 0xFFFFFF, 2},
    {0, 2460, 5760, 2460, 0x808080, 1},
};

// Changes only this label's text colour, so the text is black whatever colour the theme's palette
// gives. Returns the same label so that the call can wrap its construction.
QLabel* BlackLabel(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

}  // namespace

// sysInfo_ keeps references to registry, launcher and messages, so all three must outlive the
// dialog.
frmAbout::frmAbout(Registry& registry, ProgramLauncher& launcher, ui::Messages& messages,
                   QWidget* parent)
    : QDialog(parent), sysInfo_(registry, launcher, messages) {
    // A fixed dialog frame with a close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(ui::TwipScale::Pixels(5730), ui::TwipScale::Pixels(3060));
    setWindowTitle(tr("About"));
    // The order matters: PlaceControls uses the controls and the size of the icon's pixmap, and
    // Form_Load replaces the provisional window title and label texts.
    CreateControls();
    PlaceControls();
    Form_Load();
}

// Needs no result to check, because SysInfoLauncher shows the message itself when the tool cannot
// be found or started.
void frmAbout::StartSysInfo() { sysInfo_.StartSysInfo(); }

void frmAbout::CreateControls() {
    // Each control gets the dialog as its parent, which deletes it, so nothing here is freed by
    // hand.
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(QPixmap::fromImage(ui::AppIcon::Image()));

    // This text and the one of lblVersion are placeholders until Form_Load runs. lblVersion keeps
    // the theme's text colour.
    lblTitle = BlackLabel(new QLabel(tr("Application Title"), this));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion = new QLabel(tr("Version"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = BlackLabel(
        new QLabel(tr("Glyphoria typesets plain text in hand-made bitmap fonts and turns it into "
                      "pictures."),
                   this));
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    // Wraps at the label's width. PlaceControls fixes the height too, so a translation has to fit
    // in the same rectangle.
    lblDescription->setWordWrap(true);
    Label1 = new QLabel(tr("Made by the Glyphoria team."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    for (QLabel* label : {lblTitle, lblVersion, lblDescription, Label1}) {
        // QLabel centres its text vertically by default; this starts it at the top of the
        // rectangle set in PlaceControls.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // OK closes on Enter and Esc; a focused System Info takes Enter itself,
    // because push buttons in a dialog are auto-default.
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(true);
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(tr("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setAutoDefault(true);
    setTabOrder(cmdOK, cmdSysInfo);
    cmdOK->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::PlaceControls() {
    // Only the position is scaled from twips. The size is the pixmap's own, so the icon is neither
    // stretched nor cut.
    picIcon->setGeometry(QRect(ui::TwipScale::Point(240, 240), picIcon->pixmap().size()));
    lblTitle->setGeometry(ui::TwipScale::Rect(1050, 120, 3885, 600));
    lblVersion->setGeometry(ui::TwipScale::Rect(1050, 660, 3885, 345));
    lblDescription->setGeometry(ui::TwipScale::Rect(1050, 1005, 3885, 810));
    Label1->setGeometry(ui::TwipScale::Rect(1080, 1920, 3855, 375));
    cmdOK->setGeometry(ui::TwipScale::Rect(4245, 2640, 1260, 345));
    cmdSysInfo->setGeometry(ui::TwipScale::Rect(120, 2640, 1245, 345));
}

void frmAbout::Form_Load() {
    setWindowTitle(tr("About %1").arg(AppIdentity::Title()));
    lblVersion->setText(tr("Version %1").arg(AppIdentity::VersionText()));
    lblTitle->setText(AppIdentity::Title());
}

// Ends the dialog with the result Accepted; Esc and the close box go through QDialog's reject()
// instead.
void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::paintEvent(QPaintEvent* event) {
    // The base class paints first, so that the rule lies on top of its work. Child controls are
    // painted after their parent and so cover the rule where they overlap.
    QDialog::paintEvent(event);
    QPainter painter(this);
    for (const RuleLine& line : kLine1) {
        // QColor ignores the alpha byte of a QRgb, so 0xFFFFFF and 0x808080 draw opaque although
        // their top byte is zero.
        painter.setPen(QPen(QColor(line.colour), line.width));
        painter.drawLine(ui::TwipScale::Point(line.fromX, line.fromY),
                         ui::TwipScale::Point(line.toX, line.toY));
    }
}

}  // namespace glyphoria::about
