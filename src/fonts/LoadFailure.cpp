// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/LoadFailure.h"

namespace glyphoria {

QString LoadFailure::Text() const {
    if (NoFonts) return QStringLiteral("No fonts in Fonts directory or file(s) is(are) corrupted");
    // The path text goes in last, so a percent sign in a file name is never taken for a
    // placeholder.
    return QStringLiteral(
               "Error #%1 during load. Font directory or file(s) maybe corrupted\r\n\r\n%2")
        .arg(Cause.Code)
        .arg(Cause.WithPath());
}

}  // namespace glyphoria
