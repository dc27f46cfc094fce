// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/MissingGlyphs.h"

#include <QStringList>

namespace glyphoria {

QString MissingGlyphs::Shown(char32_t c) {
    if (QChar::isPrint(c) && !QChar::isSpace(c)) return QString::fromUcs4(&c, 1);
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString MissingGlyphs::Summary(const QList<char32_t>& missing, qsizetype shownAtMost) {
    if (missing.isEmpty()) return QString();
    QStringList shown;
    for (qsizetype i = 0; i < missing.size() && i < shownAtMost; ++i) {
        shown.append(Shown(missing[i]));
    }
    if (missing.size() > shownAtMost) shown.append(QStringLiteral("…"));
    const QString what =
        missing.size() == 1 ? QStringLiteral("character") : QStringLiteral("characters");
    return QStringLiteral("%1 %2 not in this font: %3")
        .arg(missing.size())
        .arg(what, shown.join(QStringLiteral(", ")));
}

QString MissingGlyphs::FullList(const QList<char32_t>& missing, qsizetype perLine) {
    QString list;
    for (qsizetype i = 0; i < missing.size(); ++i) {
        if (i > 0) {
            list += perLine > 0 && i % perLine == 0 ? QStringLiteral(",\n") : QStringLiteral(", ");
        }
        list += Shown(missing[i]);
    }
    return list;
}

}  // namespace glyphoria
