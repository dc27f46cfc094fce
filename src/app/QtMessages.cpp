// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "app/QtMessages.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <QMessageBox>

namespace glyphoria::app {

void QtMessages::Show(const QString& text, Style style, const QString& caption) {
    const QMessageBox::Icon icon = style == kWarning    ? QMessageBox::Warning
                                   : style == kCritical ? QMessageBox::Critical
                                                        : QMessageBox::NoIcon;
    QMessageBox box(icon, caption.isEmpty() ? QStringLiteral("Glyphoria") : caption,
                    QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    QMessageBox::Ok, parent_);
    // File and font names are shown as they are written, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtMessages::EndProgram(int exitCode) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::exit(exitCode);
}

}  // namespace glyphoria::app
