// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

namespace glyphoria::ui {

// The program's title and version, as the About box shows them.
class AppIdentity {
public:
    static QString Title();
    static int Major();
    static int Minor();
    static int Revision();

    // Major, minor and revision in plain decimal, joined by points: "2.1.40".
    static QString VersionText();
};

}  // namespace glyphoria::ui
