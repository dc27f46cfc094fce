// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/MissingGlyphs.h"

#include <QStringList>

namespace glyphoria {

// Names characters for a person; both lists pass each character they show through the given
// function, Shown by default.
QString MissingGlyphs::Shown(char32_t c) {
    if (QChar::isPrint(c) && !QChar::isSpace(c)) return QString::fromUcs4(&c, 1);
    // The hex digits arrive in lower case, hence toUpper: a no-break space, 0xa0, becomes
    // "U+00A0".
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString MissingGlyphs::ShortList(const QList<char32_t>& missing, qsizetype shownAtMost,
                                 CharacterName name) {
    QStringList shown;
    for (qsizetype i = 0; i < missing.size() && i < shownAtMost; ++i) {
        shown.append(name(missing[i]));
    }
    if (missing.size() > shownAtMost) shown.append(QStringLiteral("…"));
    return shown.join(QStringLiteral(", "));
}

QString MissingGlyphs::FullList(const QList<char32_t>& missing, qsizetype perLine,
                                CharacterName name) {
    QString list;
    for (qsizetype i = 0; i < missing.size(); ++i) {
        if (i > 0) {
            // perLine is tested first, so 0 never divides; with 3, lines break before indexes 3, 6
            // and so on.
            list += perLine > 0 && i % perLine == 0 ? QStringLiteral(",\n") : QStringLiteral(", ");
        }
        list += name(missing[i]);
    }
    return list;
}

}  // namespace glyphoria
