// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <concepts>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

namespace glyphoria {

// The context every sentence of the core is marked in for translation:
//   Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "cannot read %1"), {name})
inline constexpr char kReasonContext[] = "glyphoria::Reason";

// A sentence for a person as the core writes it: a form of the program's
// own, with %1, %2... for the arguments, or a plain text (a name, a number,
// or words from elsewhere such as the system's). The command line says it in
// English; the windows translate the forms and fill them in again
// (ui/ReasonText), so that a reason holding another is translated whole.
struct Reason {
    Reason() = default;
    Reason(QString text) : Text(std::move(text)) {}  // NOLINT: a plain text is a reason
    template <std::integral Number>
    Reason(Number number) : Text(QString::number(number)) {}  // NOLINT: so is a number
    Reason(const char* form, QList<Reason> arguments)
        : Form(form), Arguments(std::move(arguments)) {}

    const char* Form = nullptr;  // UTF-8, marked where written; null for a plain text
    QString Text;
    QList<Reason> Arguments;

    QString English() const;
    static QStringList EnglishOf(const QList<Reason>& reasons);

    // The form with %1 to %9 replaced by the arguments in one pass, so that
    // an argument holding "%2" stays what it is.
    static QString Fill(const QString& form, const QStringList& arguments);
};

}  // namespace glyphoria
