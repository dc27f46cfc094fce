// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/PictureSize.h"

#include <QRegularExpression>

namespace glyphoria {

std::optional<PictureSize> PictureSize::Parse(QStringView text) {
    // Nine digits at most: every size a picture file can hold, and no overflow.
    static const QRegularExpression size(QStringLiteral("^([0-9]{1,9})[xX]([0-9]{1,9})$"));
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const PictureSize parsed{match.captured(1).toLongLong(), match.captured(2).toLongLong()};
    if (parsed.Width < 1 || parsed.Height < 1) return std::nullopt;
    return parsed;
}

QString PictureSize::Text() const { return QStringLiteral("%1x%2").arg(Width).arg(Height); }

}  // namespace glyphoria
