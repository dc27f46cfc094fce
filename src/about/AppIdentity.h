// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

namespace glyphoria::about {

// The program's title and version, as the About box shows them.
namespace AppIdentity {
QString Title();
int Major();
int Minor();
int Revision();

// Major, minor and revision in plain decimal, joined by points: "2.1.40".
QString VersionText();
}  // namespace AppIdentity

}  // namespace glyphoria::about
