// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QString>
#include <QTextStream>

#include "base/Failure.h"
#include "fonts/SharedState.h"

namespace glyphoria::CatalogueCommands {

// The catalogue of the fonts directory, or why it could not be loaded: the
// failure's Path names the file at fault (the directory when it holds no
// font), its description what is wrong, in one line.
std::optional<Failure> Load(const QString& fontsDirectory, SharedState& state);

// Prints the catalogue: one tab-separated line a font (position, name, cell
// size, type, character count), or a JSON array for scripts.
void List(const SharedState& state, bool json, QTextStream& out);

// One line a font, "name: OK" or "name: problem; problem"; true when all are
// sound.
bool Check(const SharedState& state, QTextStream& out);

// The catalogue position (1-based) of the font named, letter case ignored (a
// name of exactly that case first), else of the position written.
std::optional<int> Find(const SharedState& state, const QString& wanted);

}  // namespace glyphoria::CatalogueCommands
