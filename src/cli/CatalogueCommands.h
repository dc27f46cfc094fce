// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QString>
#include <QTextStream>

#include "base/Failure.h"
#include "fonts/FontFolders.h"
#include "fonts/SharedState.h"

namespace glyphoria::cli::CatalogueCommands {

// The catalogue of the fonts folders, or why it could not be loaded: the
// failure's Path names the file at fault (the folders when they hold no
// font), its description what is wrong, in one line.
[[nodiscard]] std::optional<Failure> Load(const FontFolders& folders, SharedState& state);

// Prints the catalogue: one tab-separated line a font (position, name, cell
// size, type, character count, fonts folder), or a JSON array for scripts.
void List(const SharedState& state, bool json, QTextStream& out);

// One line a font, "name: OK" or "name: problem; problem"; true when all are
// sound.
bool Check(const SharedState& state, QTextStream& out);

// The catalogue position (1-based) of the font named, letter case ignored (a
// name of exactly that case first), else of the position written.
std::optional<int> Find(const SharedState& state, const QString& wanted);

}  // namespace glyphoria::cli::CatalogueCommands
