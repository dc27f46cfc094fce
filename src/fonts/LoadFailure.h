// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

#include "base/Failure.h"

namespace glyphoria {

// Why the font catalogue could not be loaded, in the words the window shows
// before the program ends.
struct LoadFailure {
    bool NoFonts = false;  // the scan found no font at all
    Failure Cause;         // otherwise: the failure that stopped the load

    static LoadFailure Empty() { return {true, {}}; }
    static LoadFailure From(Failure cause) { return {false, std::move(cause)}; }

    static QString Title() { return QStringLiteral("Glyphoria 1.00"); }
    QString Text() const;
};

}  // namespace glyphoria
