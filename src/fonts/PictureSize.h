// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace glyphoria {

// The size of a picture before the zoom, as the window's canvas box and the
// command line's --size take it: "WxH" (or "WXH"), each at least 1.
struct PictureSize {
    qint64 Width = 0;
    qint64 Height = 0;

    static std::optional<PictureSize> Parse(QStringView text);
    QString Text() const;

    bool operator==(const PictureSize&) const = default;
};

}  // namespace glyphoria
