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

// Both ends are included, and first above last gives an empty list. last must be below the highest
// char32_t value, or c would wrap round and the loop go on.
QList<char32_t> Range(char32_t first, char32_t last) {
    QList<char32_t> list;
    for (char32_t c = first; c <= last; ++c) list.append(c);
    return list;
}

// Ends the form with OK and Cancel and shows it; true when accepted.
bool Accepted(QDialog& dialog, QFormLayout& form) {
    // The dialog is the parent and deletes the buttons. Call this after the other rows are added,
    // as the buttons take the last one. exec blocks until the user answers, and closing the window
    // counts as a refusal.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form.addRow(buttons);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// The numbers are the positions in the character list of AskNewFont, so both must change together.
// The sets hold 94, 189 and 66 characters; the space and the no-break space 0xA0 are left out.
// Other numbers give an empty list.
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
    // Closing the box or pressing Escape ends here as well, so nothing is discarded without a
    // clear answer.
    return Unsaved::Cancel;
}

std::optional<QString> DialogQuestions::AskText(const QString& title, const QString& label,
                                                const QString& proposed) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, title, label, QLineEdit::Normal, proposed, &ok);
    // ok tells a cancelled question from an empty text that was accepted; the latter is returned
    // as an empty string.
    if (!ok) return std::nullopt;
    return text;
}

std::optional<NewFontRequest> DialogQuestions::AskNewFont() {
    // The dialog lives on the stack and owns the widgets made with new below, so their values must
    // be read before this method returns.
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
    if (!Accepted(dialog, *form)) return std::nullopt;
    NewFontRequest request;
    request.Width = width->value();
    request.Height = height->value();
    request.Kind = kind->currentIndex() == 0 ? kFntFont : kPicFont;
    // Positions 0 to 2 are the fixed sets and 3 is the typed one; typed text is ignored for the
    // others.
    if (set->currentIndex() < 3) {
        request.Characters = CharacterSet(set->currentIndex());
    } else {
        // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is one entry. Order and
        // repeats are kept: "ABA" gives three entries, and an empty field gives none.
        for (uint c : typed->text().toUcs4()) request.Characters.append(c);
    }
    return request;
}

std::optional<SheetReader::Layout> DialogQuestions::AskSheetLayout() {
    QDialog dialog(parent_);
    dialog.setWindowTitle(tr("Import a sheet"));
    auto* form = new QFormLayout(&dialog);
    // Adds its row at once, so the order of the calls below is the order on screen. least is 1 for
    // the cell sides, which cannot be zero, and 0 for spacing and offsets.
    const auto spin = [&](const QString& label, int least, int value) {
        auto* box = new QSpinBox(&dialog);
        box->setRange(least, FontModel::kMaxCellSide);
        box->setValue(value);
        form->addRow(label, box);
        return box;
    };
    QSpinBox* width = spin(tr("Cell &width:"), 1, 8);
    QSpinBox* height = spin(tr("Cell &height:"), 1, 8);
    QSpinBox* spacingX = spin(tr("&Spacing across:"), 0, 0);
    QSpinBox* spacingY = spin(tr("Spacing &down:"), 0, 0);
    QSpinBox* offsetX = spin(tr("First cell from the &left:"), 0, 0);
    QSpinBox* offsetY = spin(tr("First cell from the &top:"), 0, 0);
    auto* order = new QComboBox(&dialog);
    order->addItems(
        {tr("ASCII, from the space"), tr("Code page 437"), tr("The characters typed below")});
    auto* typed = new QLineEdit(&dialog);
    form->addRow(tr("&Characters:"), order);
    form->addRow(tr("&Typed characters:"), typed);
    if (!Accepted(dialog, *form)) return std::nullopt;
    SheetReader::Layout layout;
    layout.CellWidth = width->value();
    layout.CellHeight = height->value();
    layout.SpacingX = spacingX->value();
    layout.SpacingY = spacingY->value();
    layout.OffsetX = offsetX->value();
    layout.OffsetY = offsetY->value();
    // Positions 0 and 1 are turned into names for SheetReader::Order. Its result is dereferenced
    // without a test, so both names must stay ones it knows.
    if (order->currentIndex() < 2) {
        layout.Characters = *SheetReader::Order(
            order->currentIndex() == 0 ? QStringLiteral("ascii") : QStringLiteral("cp437"));
    } else {
        for (uint c : typed->text().toUcs4()) layout.Characters.append(c);
    }
    return layout;
}

// Blocks until the user closes the message.
void DialogQuestions::Tell(const QString& text) {
    QMessageBox::warning(parent_, tr("Font editor"), text);
}

}  // namespace glyphoria::fonteditor
