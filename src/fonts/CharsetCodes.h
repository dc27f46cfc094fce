// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

namespace glyphoria {

// Expands a character-set shorthand code of up to four letters, one letter a
// set ("dh": Latin letters, then digits). Gives true and the expansion when the
// code names at least one set; false and an empty expansion otherwise.
bool ExpandCharsetCodes(const QString& code, QString& expansion);

}  // namespace glyphoria
