// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QLocale>
#include <QTranslator>

namespace glyphoria::ui {

// The windows' texts in the user's language. The program's own catalogues are
// built into it (":/i18n/glyphoria_<language>.qm"); Qt's own, for the buttons
// of its dialogs, come from Qt's translations folder when it has them. The
// English texts are the sources, so English needs no catalogue.
class Translations {
public:
    // Loads the catalogues for the locale; false when the program has none
    // for its language (the texts then stay English).
    bool Load(const QLocale& locale);
    // Installs what was loaded into the running application.
    void Install();

    const QTranslator& Own() const { return own_; }

private:
    QTranslator own_;
    QTranslator qt_;
    bool ownLoaded_ = false;
    bool qtLoaded_ = false;
};

}  // namespace glyphoria::ui
