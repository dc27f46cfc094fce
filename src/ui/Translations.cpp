// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace glyphoria::ui {

bool Translations::Load(const QLocale& locale) {
    ownLoaded_ = own_.load(locale, QStringLiteral("glyphoria"), QStringLiteral("_"),
                           QStringLiteral(":/i18n"));
    // Qt's texts only where the program speaks the language too, so that a
    // window never mixes two languages besides English.
    qtLoaded_ = ownLoaded_ && qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return ownLoaded_;
}

void Translations::Install() {
    if (qtLoaded_) QCoreApplication::installTranslator(&qt_);
    if (ownLoaded_) QCoreApplication::installTranslator(&own_);
}

}  // namespace glyphoria::ui
