// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>
#include <QStringList>

#include "base/Failure.h"
#include "base/Reason.h"

// The one place where the core's reasons become the windows' text: each form
// is translated and filled in again with its arguments, themselves translated
// where they are reasons. A plain text is looked up as it is, so that words
// from elsewhere the catalogue knows (the system's reasons) are translated
// too; anything else, a name or a number, stays what it is. Without a
// catalogue for the user's language the text is the English of the command
// line.
namespace glyphoria::ui::ReasonText {

QString Shown(const Reason& reason);
QStringList Shown(const QList<Reason>& reasons);
// The failure's reason.
QString Shown(const Failure& failure);
// "path: reason", or the reason alone when the failure names no file.
QString WithPath(const Failure& failure);

// The reason without the path a message names already: a failure about
// another file (the font's strip when a picture is saved) names that file,
// and a reason of the "path: reason" form loses its repeated path.
QString Beyond(const QString& path, const Failure& failure);

// The system's reasons (the C library's English words) the catalogue holds.
QStringList SystemReasons();

}  // namespace glyphoria::ui::ReasonText
