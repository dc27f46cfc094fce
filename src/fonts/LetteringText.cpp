// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/LetteringText.h"

#include "base/NumberText.h"

namespace glyphoria::LetteringText {

namespace {

constexpr QStringView kPicture = u"picture";

}  // namespace

Result<qint32> ParseWrapWidth(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) return qint32(0);
    if (trimmed.compare(kPicture, Qt::CaseInsensitive) == 0) return RenderSettings::kWrapAtPicture;
    const Result<qint16> number = NumberText::ToInt16(trimmed);
    if (!number) return number.Error();
    if (number.Value() < 0) {
        return Failure{
            kInvalidArgument,
            QStringLiteral("a wrap width is 0 (none), a number of pixels or \"%1\"").arg(kPicture)};
    }
    return qint32(number.Value());
}

QString WrapWidthText(qint32 width) {
    if (width == RenderSettings::kWrapAtPicture) return kPicture.toString();
    return QString::number(width);
}

std::optional<Alignment> ParseAlignment(QStringView text) {
    const QString word = text.trimmed().toString().toLower();
    if (word == u"left") return Alignment::Left;
    if (word == u"centre" || word == u"center") return Alignment::Centre;
    if (word == u"right") return Alignment::Right;
    return std::nullopt;
}

}  // namespace glyphoria::LetteringText
