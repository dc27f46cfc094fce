// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

#include "base/Colour.h"

namespace glyphoria::ui {

// The window's one file dialog and colour chooser, shared by Open, Save and
// both colour swatches. FileName and Color keep their values from one use to
// the next. Filter lists description|pattern pairs: "Text Files(*.txt)|*.txt".
class CommonDialog {
public:
    virtual ~CommonDialog() = default;

    QString FileName;
    QString Filter;
    int FilterIndex = 1;  // 1-based: the pair of Filter the user chose
    QString DialogTitle;
    Colour Color = 0;

    // Each shows its dialog modally and tells whether the user accepted it;
    // a cancelled dialog leaves FileName, FilterIndex and Color as they were.
    virtual bool ShowOpen() = 0;
    virtual bool ShowSave() = 0;
    virtual bool ShowColor() = 0;
};

}  // namespace glyphoria::ui
