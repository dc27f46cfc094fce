// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "ui/ReasonText.h"

#include <QCoreApplication>
#include <QDir>

namespace glyphoria::ui::ReasonText {

namespace {

// What the C library says for the failures files meet, so that a file that
// cannot be read or written is explained in the window's language.
const char* const kSystemReasons[] = {
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Operation not permitted"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "No such file or directory"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Input/output error"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "No such device or address"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Cannot allocate memory"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Permission denied"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Device or resource busy"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "File exists"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Invalid cross-device link"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "No such device"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Not a directory"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Is a directory"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Invalid argument"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Too many open files"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Too many open files in system"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Text file busy"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "File too large"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "No space left on device"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Read-only file system"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Too many links"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Broken pipe"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "File name too long"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Directory not empty"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Too many levels of symbolic links"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Disk quota exceeded"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Stale file handle"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Operation not supported"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Interrupted system call"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Value too large for defined data type"),
    QT_TRANSLATE_NOOP("glyphoria::Reason", "Unknown error"),
};

// Qt returns the source text itself when no catalogue holds it, which is how names and numbers
// pass through unchanged.
QString Translated(const char* source) {
    return QCoreApplication::translate(kReasonContext, source);
}

}  // namespace

// A reason without a form is plain text and ends the recursion. Otherwise the form is translated
// before it is filled in, because the catalogue knows it only with its places still open; the
// arguments are shown first by this same function, to any depth, and keep their order.
QString Shown(const Reason& reason) {
    if (!reason.Form) return Translated(reason.Text.toUtf8().constData());
    QStringList arguments;
    for (const Reason& argument : reason.Arguments) arguments << Shown(argument);
    return Reason::Fill(Translated(reason.Form), arguments);
}

// Gives one text per reason, in the same order.
QStringList Shown(const QList<Reason>& reasons) {
    QStringList shown;
    for (const Reason& reason : reasons) shown << Shown(reason);
    return shown;
}

QString Shown(const Failure& failure) { return Shown(failure.Why); }

// The path is shown as it is stored, without the change to native separators that Beyond makes.
QString WithPath(const Failure& failure) {
    const QString reason = Shown(failure);
    return failure.Path.isEmpty() ? reason : failure.Path + QStringLiteral(": ") + reason;
}

QString Beyond(const QString& path, const Failure& failure) {
    // Compares by text alone, without asking the file system: "/a/./b.txt" matches "/a/b.txt", but
    // a symbolic link does not match its target.
    const auto same = [&path](const QString& other) {
        return other == path || QDir::cleanPath(other) == QDir::cleanPath(path);
    };
    const QString reason = Shown(failure);
    // A path held by the failure settles the matter: the same file gives the bare reason, another
    // one is put in front of it.
    if (!failure.Path.isEmpty()) {
        if (same(failure.Path)) return reason;
        return QDir::toNativeSeparators(failure.Path) + QStringLiteral(": ") + reason;
    }
    // Without a path in the failure, the path may still stand at the start of the reason, in
    // either spelling of its separators. For "/a/b.txt" the reason "/a/b.txt: Permission denied"
    // becomes "Permission denied". The colon and space belong to the prefix, so "/a/b.txt.bak:
    // ..." is not cut, and an empty path is never tried.
    for (const QString& named : {path, QDir::toNativeSeparators(path)}) {
        const QString prefix = named + QStringLiteral(": ");
        if (!named.isEmpty() && reason.startsWith(prefix)) return reason.sliced(prefix.size());
    }
    return QDir::toNativeSeparators(reason);
}

// Gives the English source words, which are the keys Translated looks up, not text in the user's
// language.
QStringList SystemReasons() {
    QStringList reasons;
    for (const char* reason : kSystemReasons) reasons << QString::fromUtf8(reason);
    return reasons;
}

}  // namespace glyphoria::ui::ReasonText
