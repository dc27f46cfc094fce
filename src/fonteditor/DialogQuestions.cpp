// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fonteditor/DialogQuestions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

#include "fontio/FontModel.h"

namespace glyphoria::fonteditor {

namespace {

QList<char32_t> Range(char32_t first, char32_t last) {
    QList<char32_t> list;
    for (char32_t c = first; c <= last; ++c) list.append(c);
    return list;
}

}  // namespace

QList<char32_t> DialogQuestions::CharacterSet(int which) {
    switch (which) {
        case 0:
            return Range(U'!', U'~');  // ASCII
        case 1:
            return Range(U'!', U'~') + Range(0xA1, 0xFF);  // Latin-1
        case 2:
            return Range(0x410, 0x44F) + QList<char32_t>{0x401, 0x451};  // Russian Cyrillic
        default:
            return {};
    }
}

EditorQuestions::Unsaved DialogQuestions::AskUnsaved(const QString& font) {
    const auto answer = QMessageBox::question(
        parent_, tr("Unsaved changes"), tr("The font %1 has changes that are not saved.").arg(font),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return Unsaved::Save;
    if (answer == QMessageBox::Discard) return Unsaved::Discard;
    return Unsaved::Cancel;
}

std::optional<QString> DialogQuestions::AskText(const QString& title, const QString& label,
                                                const QString& proposed) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, title, label, QLineEdit::Normal, proposed, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<NewFontRequest> DialogQuestions::AskNewFont() {
    QDialog dialog(parent_);
    dialog.setWindowTitle(tr("New font"));
    auto* form = new QFormLayout(&dialog);
    auto* width = new QSpinBox(&dialog);
    auto* height = new QSpinBox(&dialog);
    for (QSpinBox* box : {width, height}) box->setRange(1, FontModel::kMaxCellSide);
    width->setValue(8);
    height->setValue(16);
    auto* kind = new QComboBox(&dialog);
    kind->addItems(
        {tr("FNT: one colour, tinted when drawn"), tr("PIC: pixels keep their colours")});
    auto* set = new QComboBox(&dialog);
    set->addItems({tr("ASCII"), tr("Latin-1"), tr("Cyrillic"), tr("The characters typed below")});
    auto* typed = new QLineEdit(&dialog);
    form->addRow(tr("Cell &width:"), width);
    form->addRow(tr("Cell &height:"), height);
    form->addRow(tr("&Kind:"), kind);
    form->addRow(tr("&Characters:"), set);
    form->addRow(tr("&Typed characters:"), typed);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    NewFontRequest request;
    request.Width = width->value();
    request.Height = height->value();
    request.Kind = kind->currentIndex() == 0 ? kFntFont : kPicFont;
    if (set->currentIndex() < 3) {
        request.Characters = CharacterSet(set->currentIndex());
    } else {
        for (uint c : typed->text().toUcs4()) request.Characters.append(c);
    }
    return request;
}

void DialogQuestions::Tell(const QString& text) {
    QMessageBox::warning(parent_, tr("Font editor"), text);
}

}  // namespace glyphoria::fonteditor
