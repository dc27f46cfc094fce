// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "fontio/SheetReader.h"
#include "fonts/FontRecord.h"

namespace glyphoria::fonteditor {

// What a new font starts from.
struct NewFontRequest {
    int Width = 8;
    int Height = 8;
    FontKind Kind = kFntFont;
    QList<char32_t> Characters;
};

// The questions the font editor asks, behind one small interface, so that
// tests answer them without dialogs.
class EditorQuestions {
public:
    enum class Unsaved { Save, Discard, Cancel };

    virtual ~EditorQuestions() = default;
    // The font has changes that are not saved.
    virtual Unsaved AskUnsaved(const QString& font) = 0;
    // A line of text (a font's name, a character); nothing when cancelled.
    virtual std::optional<QString> AskText(const QString& title, const QString& label,
                                           const QString& proposed) = 0;
    virtual std::optional<NewFontRequest> AskNewFont() = 0;
    // How the cells of a tile sheet lie, and the characters they draw.
    virtual std::optional<SheetReader::Layout> AskSheetLayout() = 0;
    // Tells that something failed.
    virtual void Tell(const QString& text) = 0;
};

}  // namespace glyphoria::fonteditor
