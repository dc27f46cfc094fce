// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/CharsetCodes.h"

namespace glyphoria {

namespace {

// Ё and ё stand after Е and е, as in the alphabet, not in code order.
const QString kCyrillicCapitals = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const QString kCyrillicSmall = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
const QString kLatinCapitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kLatinSmall = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kPunctuation = QStringLiteral("`-=~!@#$%^&*()_+[]\\{}|;':\",./<>?");
const QString kDigits = QStringLiteral("0123456789");

constexpr qsizetype kCodeLength = 4;

// The text a code letter appends, or nullptr for a character that names no set.
const QString* SetOf(QChar letter, QString& scratch) {
    switch (letter.unicode()) {
        case u'A':
            scratch = kCyrillicCapitals + kCyrillicSmall;
            return &scratch;
        case u'B':
            return &kCyrillicCapitals;
        case u'C':
            return &kCyrillicSmall;
        case u'D':
            scratch = kLatinCapitals + kLatinSmall;
            return &scratch;
        case u'E':
            return &kLatinCapitals;
        case u'F':
            return &kLatinSmall;
        case u'G':
            return &kPunctuation;
        case u'H':
            return &kDigits;
        default:
            return nullptr;
    }
}

}  // namespace

bool ExpandCharsetCodes(const QString& code, QString& expansion) {
    expansion.clear();
    if (code.size() > kCodeLength) return false;
    // Upper-cased a character at a time, so that the buffer keeps its four places.
    QString buffer = code.leftJustified(kCodeLength, u' ');
    for (QChar& c : buffer) c = c.toUpper();
    bool matched = false;
    QString scratch;
    for (QChar c : buffer) {
        if (c == u' ') break;
        if (const QString* set = SetOf(c, scratch)) {
            expansion += *set;
            matched = true;
        }
    }
    // The four-character form "Asc " (the code page's printable characters)
    // can never be reached: the buffer is upper-cased first and its "A" is a
    // set letter of its own. No code offers that set.
    if (!matched) expansion.clear();
    return matched;
}

}  // namespace glyphoria
