// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QCoreApplication>
#include <QWidget>

#include "fonteditor/EditorQuestions.h"

namespace glyphoria::fonteditor {

// The editor's questions as the platform's dialogs.
class DialogQuestions : public EditorQuestions {
    Q_DECLARE_TR_FUNCTIONS(DialogQuestions)

public:
    explicit DialogQuestions(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    Unsaved AskUnsaved(const QString& font) override;
    std::optional<QString> AskText(const QString& title, const QString& label,
                                   const QString& proposed) override;
    std::optional<NewFontRequest> AskNewFont() override;
    std::optional<SheetReader::Layout> AskSheetLayout() override;
    void Tell(const QString& text) override;

    // The character sets "New font…" offers, by name.
    static QList<char32_t> CharacterSet(int which);

private:
    QWidget* parent_;
};

}  // namespace glyphoria::fonteditor
