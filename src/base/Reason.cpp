// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "base/Reason.h"

namespace glyphoria {

// Turns a reason into English by recursion: the arguments are put into words first, then Fill sets
// them into the form, so a reason nested in another comes out whole. A plain text ends the
// recursion.
QString Reason::English() const {
    if (!Form) return Text;
    QStringList arguments;
    for (const Reason& argument : Arguments) arguments << argument.English();
    return Fill(QString::fromUtf8(Form), arguments);
}

QStringList Reason::EnglishOf(const QList<Reason>& reasons) {
    QStringList english;
    for (const Reason& reason : reasons) english << reason.English();
    return english;
}

QString Reason::Fill(const QString& form, const QStringList& arguments) {
    QString filled;
    filled.reserve(form.size());
    for (qsizetype i = 0; i < form.size(); ++i) {
        const char16_t next = i + 1 < form.size() ? form[i + 1].unicode() : u'\0';
        const qsizetype index = next - u'1';
        // A marker without an argument stays as written: with two arguments, "%3" is copied
        // unchanged.
        if (form[i] == u'%' && next >= u'1' && next <= u'9' && index < arguments.size()) {
            filled += arguments[index];
            ++i;
        } else {
            filled += form[i];
        }
    }
    return filled;
}

}  // namespace glyphoria
