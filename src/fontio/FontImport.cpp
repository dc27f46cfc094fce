// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/FontImport.h"

#include <QFileInfo>

#include "fontio/BdfReader.h"
#include "fontio/BmFontReader.h"
#include "fontio/InputFile.h"
#include "fontio/PsfReader.h"

namespace glyphoria {

// Loads a font file whole, then asks the readers in turn whether they recognise the bytes; the
// first that does builds the glyph set. Read takes the font's name from BaseName and hands it on.
// A failed file read, or bytes that no reader recognises, comes back as an error.
QString FontImport::BaseName(const QString& path) {
    QString name = QFileInfo(path).fileName();
    // Each extension is tried once, in this order, so .gz must come first: "a.psf.gz" becomes
    // "a.psf" and then "a". A name that is nothing but an extension, such as ".bdf", is kept
    // rather than cut to nothing.
    static const QString kExtensions[] = {QStringLiteral(".gz"), QStringLiteral(".psfu"),
                                          QStringLiteral(".psf"), QStringLiteral(".bdf"),
                                          QStringLiteral(".fnt")};
    for (const QString& extension : kExtensions) {
        if (name.endsWith(extension, Qt::CaseInsensitive) && name.size() > extension.size()) {
            name.chop(extension.size());
        }
    }
    return name;
}

Result<GlyphSet> FontImport::Read(const QString& path) {
    Result<QByteArray> bytes = InputFile::Read(path);
    if (!bytes) return bytes.Error();
    const QByteArray& data = bytes.Value();
    const QString name = BaseName(path);
    if (BdfReader::Recognises(data)) return BdfReader::Read(data, path, name);
    if (PsfReader::Recognises(data)) return PsfReader::Read(data, path, name);
    if (BmFontReader::Recognises(data)) {
        return BmFontReader::Read(data, path, QFileInfo(path).absolutePath(), name);
    }
    if (data.startsWith("BMF")) {
        return InputFile::Whole(path,
                                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                         "a binary BMFont file; only the text form "
                                                         "is read"),
                                       {}));
    }
    return InputFile::Whole(
        path,
        Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "not a BDF, PSF or BMFont text font"), {}));
}

}  // namespace glyphoria
