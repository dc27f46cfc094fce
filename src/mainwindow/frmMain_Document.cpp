// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The document commands of the button row and the picture's menu: Open,
// Save, Copy, About, More >> / Less << and Exit.

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "about/frmAbout.h"
#include "mainwindow/DocumentLoader.h"
#include "mainwindow/frmMain.h"
#include "picturefiles/PictureFormat.h"
#include "render/PictureFile.h"
#include "ui/ReasonText.h"
#include "ui/ScreenPlacement.h"

namespace glyphoria::mainwindow {

namespace {

// The file name with the type's extension when it was typed without one. The
// file dialog adds it itself before it asks about replacing a file; this is
// for dialogs that do not. A name without one that exists is the file chosen.
QString WithTypeExtension(const QString& path, PictureFormat::Type type) {
    const QFileInfo file(path);
    if (!file.suffix().isEmpty() || file.exists() || file.isSymLink()) return path;
    return path + (type == PictureFormat::kPng ? QStringLiteral(".png") : QStringLiteral(".bmp"));
}

}  // namespace

void frmMain::ConnectDocumentCommands() {
    connect(exitButton_, &QPushButton::clicked, this, &frmMain::ExitProgram);
    connect(moreButton_, &QPushButton::clicked, this, &frmMain::ToggleSettingsPanel);
    connect(saveButton_, &QPushButton::clicked, this, &frmMain::SavePicture);
    connect(openButton_, &QPushButton::clicked, this, &frmMain::ChooseDocument);
    connect(aboutButton_, &QPushButton::clicked, this, &frmMain::ShowAbout);
    connect(pictureBox_->CopyAction, &QAction::triggered, this, &frmMain::CopyPicture);
    connect(pictureBox_->SaveAction, &QAction::triggered, this, &frmMain::SavePicture);
}

void frmMain::ShowFailure(const QString& what, const QString& path, const Failure& failure) {
    const QString sentence = path.isEmpty() ? what : what.arg(QDir::toNativeSeparators(path));
    messages_.Show(sentence + QStringLiteral("\n\n") + ui::ReasonText::Beyond(path, failure),
                   ui::Messages::kCritical);
}

void frmMain::ExitProgram() {
    ended_ = true;
    messages_.EndProgram(0);
}

void frmMain::ToggleSettingsPanel() {
    extended_ = !extended_;
    moreButton_->setText(extended_ ? tr("&Less <<") : tr("&More >>"));
    SetClientHeight(extended_ ? kExtendedHeight : kCollapsedHeight);
    ShowSettingsPanel(extended_);
    DescribeState();
}

void frmMain::SavePicture() {
    // With Transparent ticked the type that keeps it is proposed.
    const bool transparent = transparentBox_->isChecked();
    cdl_.FileName = transparent ? QStringLiteral("pic1.png") : QStringLiteral("pic1.bmp");
    cdl_.Filter = tr("Bitmap(*.bmp)|*.bmp|PNG image(*.png)|*.png");
    cdl_.FilterIndex = transparent ? 2 : 1;  // the type of the proposed name
    cdl_.DialogTitle = tr("Save picture");
    if (!cdl_.ShowSave()) return;
    Render();
    const PictureFormat::Type chosen = PictureFormat::FromFilterIndex(cdl_.FilterIndex);
    cdl_.FileName = WithTypeExtension(cdl_.FileName, chosen);
    const QString& path = cdl_.FileName;
    if (!stripFailure_.isEmpty()) {
        ShowFailure(tr("The picture was not saved to %1: its font cannot be drawn."), path,
                    Failure{kInvalidPicture, stripFailure_});
        return;
    }
    // The name's extension decides; a name with another one is written in
    // the type chosen.
    const PictureFormat::Type type = PictureFormat::FromFileName(path, chosen);
    if (fitToTextBox_->isChecked()) {
        if (const std::optional<Failure> failure =
                SaveFitted(path, PictureFormat::KeepsTransparency(type))) {
            ShowFailure(tr("The picture could not be saved to %1."), path, *failure);
        }
        return;
    }
    const Result<PixelImage> picture =
        job_->ShownPicture(transparent && PictureFormat::KeepsTransparency(type));
    const std::optional<Failure> failure = picture
                                               ? PictureFile::SaveImage(picture.Value(), path, type)
                                               : picture.Error().InFile(path);
    if (failure) ShowFailure(tr("The picture could not be saved to %1."), path, *failure);
}

std::optional<Failure> frmMain::SaveFitted(const QString& path, bool png) const {
    // Through the picture-file writers the command line uses for --fit: band
    // by band, so that the picture's size costs no memory; PNG with its
    // transparency when ticked.
    const PictureJob& job = *job_;
    const PictureFormat::Type type = png ? PictureFormat::kPng : PictureFormat::kBmp;
    PictureFileOptions options;
    options.Transparent = png && transparentBox_->isChecked();
    if (const std::optional<Failure> failure = PictureFile::Check(job, type)) return failure;
    return PictureFile::Save(job, path, type, options);
}

void frmMain::ChooseDocument() {
    cdl_.Filter = tr("Text Files(*.txt)|*.txt|All files(*)|*");
    cdl_.FilterIndex = 1;
    cdl_.DialogTitle = tr("Open document");
    // The dialog starts from the last document, never from the last picture.
    cdl_.FileName = lastDocument_;
    if (!cdl_.ShowOpen()) return;
    lastDocument_ = cdl_.FileName;
    OpenDocument(cdl_.FileName);
}

void frmMain::OpenFile(const QString& path) {
    if (ended_) return;
    lastDocument_ = path;
    OpenDocument(path);
}

void frmMain::OpenDocument(const QString& path) {
    const Result<QString> document = DocumentLoader(this).Load(path);
    if (!document) {
        if (document.Error().Code == kCancelled) return;  // the old document stays
        ShowFailure(tr("The document %1 could not be opened."), path, document.Error());
        return;
    }
    ReplaceDocument(document.Value());
    Render();
}

void frmMain::ReplaceDocument(const QString& text) {
    // One edit the user can undo (Ctrl+Z brings back the text it replaced),
    // and no render until it is complete, however many lines it has.
    renderOnTextChange_ = false;
    QTextCursor cursor(documentBox_->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    renderOnTextChange_ = true;
    documentBox_->moveCursor(QTextCursor::Start);
}

void frmMain::ShowAbout() {
    {
        about::frmAbout about(registry_, launcher_, messages_, this);
        ui::CentreOnScreen(about);
        about.exec();
    }
    Activate();
}

void frmMain::CopyPicture() {
    if (!stripFailure_.isEmpty()) {
        ShowFailure(tr("The picture was not copied: its font cannot be drawn."), QString(),
                    Failure{kInvalidPicture, stripFailure_});
        return;
    }
    // The resolution the picture files state, not the screen's.
    QImage picture = PictureAsShown();
    picture.setDotsPerMeterX(PictureFormat::kPixelsPerMetre);
    picture.setDotsPerMeterY(PictureFormat::kPixelsPerMetre);
    QGuiApplication::clipboard()->setImage(picture);
}

}  // namespace glyphoria::mainwindow
