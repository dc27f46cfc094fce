// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "app/QtCommonDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace glyphoria::app {

// Runs the Open, Save and colour dialogs modally and carries their settings and results in the
// inherited fields. ShowOpen and ShowSave share ShowFileDialog, which turns Filter into Qt's list,
// preselects from FilterIndex and FileName, and writes both back only after acceptance. A
// cancelled dialog returns false and leaves the fields as they were.
QStringList QtCommonDialog::ToQtFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // A last part without a partner is dropped, so an empty filter, which splits into one empty
    // part, gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns =
            QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).simplified();
        // The description often repeats the patterns in brackets already.
        const qsizetype bracket = description.lastIndexOf(QLatin1Char('('));
        // A bracket at position 0 stays, or the description would be left empty.
        if (bracket > 0) description.truncate(bracket);
        filters << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns);
    }
    return filters;
}

bool QtCommonDialog::ShowOpen() { return ShowFileDialog(false); }

bool QtCommonDialog::ShowSave() { return ShowFileDialog(true); }

bool QtCommonDialog::ShowFileDialog(bool forSaving) {
    QFileDialog dialog(parent_, DialogTitle);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = ToQtFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1; with two filters, 0 selects the first and 5 the second.
        const int index = qBound(1, FilterIndex, static_cast<int>(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    // Must follow selectNameFilter, as the first suffix comes from the selected filter.
    if (forSaving) KeepTypeExtension(dialog);
    if (!FileName.isEmpty()) {
        const QFileInfo proposed(FileName);
        if (proposed.isAbsolute()) dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().constFirst();
    // Without filters nothing is found and FilterIndex keeps its value.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) FilterIndex = static_cast<int>(chosen) + 1;
    return true;
}

void QtCommonDialog::KeepTypeExtension(QFileDialog& dialog) {
    // A name typed without an extension gets the chosen type's, before the
    // dialog asks about replacing a file of that name.
    const auto useType = [&dialog](const QString& nameFilter) {
        // The first pattern decides: "Pictures (*.png *.jpg)" gives "png", while "All (*.*)"
        // matches nothing and clears the suffix.
        const QRegularExpressionMatch pattern =
            QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(nameFilter);
        dialog.setDefaultSuffix(pattern.hasMatch() ? pattern.captured(1) : QString());
    };
    useType(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useType);
}

bool QtCommonDialog::ShowColor() {
    const QColor chosen =
        QColorDialog::getColor(QColor::fromRgb(ToRgb(Color)), parent_, DialogTitle);
    if (!chosen.isValid()) return false;
    Color = FromRgb(chosen.rgb());
    return true;
}

}  // namespace glyphoria::app
