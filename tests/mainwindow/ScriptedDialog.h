// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>

#include <QList>

#include "ui/CommonDialog.h"

namespace glyphoria::mainwindow {

// A CommonDialog that answers from a script instead of asking a person, and
// remembers what each dialog was shown with.
class ScriptedDialog : public ui::CommonDialog {
public:
    enum class Kind { Open, Save, Color };

    struct Answer {
        bool accept = true;
        QString fileName;     // for Open and Save
        Colour color = 0;     // for Color
        int filterIndex = 0;  // for Open and Save: the filter pair chosen; 0 keeps it
    };

    struct Shown {
        Kind kind;
        QString fileName;
        QString filter;
        QString title;
        Colour color;
        int filterIndex;
    };

    void Script(Answer answer) { answers_.append(std::move(answer)); }

    QList<Shown> shown;
    std::function<void()> onShow;  // runs as the dialog opens

    bool ShowOpen() override { return Answered(Kind::Open); }
    bool ShowSave() override { return Answered(Kind::Save); }
    bool ShowColor() override { return Answered(Kind::Color); }

private:
    bool Answered(Kind kind) {
        shown.append({kind, FileName, Filter, DialogTitle, Color, FilterIndex});
        if (onShow) onShow();
        if (answers_.isEmpty()) return false;  // nobody scripted: the user cancels
        const Answer answer = answers_.takeFirst();
        if (!answer.accept) return false;
        if (kind == Kind::Color) {
            Color = answer.color;
        } else {
            FileName = answer.fileName;
            if (answer.filterIndex > 0) FilterIndex = answer.filterIndex;
        }
        return true;
    }

    QList<Answer> answers_;
};

}  // namespace glyphoria::mainwindow
