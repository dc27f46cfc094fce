// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/AppIdentity.h"

#include "base/Version.h"

namespace glyphoria::about {

// Supplies the program's title and its version, reading each number from base/Version.h, so that
// VersionText and the single-number functions cannot disagree.
QString AppIdentity::Title() { return QStringLiteral("Glyphoria"); }
int AppIdentity::Major() { return version::kMajor; }
int AppIdentity::Minor() { return version::kMinor; }
int AppIdentity::Revision() { return version::kRevision; }

QString AppIdentity::VersionText() {
    return QStringLiteral("%1.%2.%3").arg(Major()).arg(Minor()).arg(Revision());
}

}  // namespace glyphoria::about
