// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/CatalogueCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/CharacterCount.h"
#include "fonts/FontLoader.h"
#include "render/FontCheck.h"

namespace glyphoria::cli::CatalogueCommands {

namespace {

// Loads the fonts catalogue into a SharedState and answers questions about it: printed as a table
// or as JSON, checked font by font, or searched for one font. Load has to succeed first, as the
// others only read the state it filled. Positions shown and accepted are 1-based, so position k is
// Fonts[k - 1]. List and Check write to the caller's stream and flush it themselves.
QString KindName(FontKind kind) {
    return kind == kFntFont ? QStringLiteral("FNT") : QStringLiteral("PIC");
}

QString CompareName(Comparison mode) {
    return mode == kTextCompare ? QStringLiteral("TEXT") : QStringLiteral("BIN");
}

// The folder given here is the one that holds the font's bitmap, while the table of List prints
// font.Folder.
QJsonObject AsJson(int position, const FontRecord& font) {
    return QJsonObject{
        {QStringLiteral("position"), position},
        {QStringLiteral("name"), font.Name},
        {QStringLiteral("folder"),
         QDir::toNativeSeparators(QFileInfo(font.BitmapPath).absolutePath())},
        {QStringLiteral("width"), font.GlyphWidth},
        {QStringLiteral("height"), font.GlyphHeight},
        {QStringLiteral("type"), KindName(font.Kind)},
        {QStringLiteral("compare"), CompareName(font.CompareMode)},
        {QStringLiteral("count"), qint64(CharacterCount(font.Charset))},
        {QStringLiteral("characters"), font.Charset},
    };
}

}  // namespace

std::optional<Failure> Load(const FontFolders& folders, SharedState& state) {
    std::optional<Failure> failure = LoadFonts(folders, state);
    if (!failure) return std::nullopt;
    if (failure->Code == kNoFonts) {
        return Failure{kPathNotFound,
                       QStringLiteral("no fonts here (a font is a folder holding font.dat and "
                                      "font.bmp)"),
                       folders.Described()};
    }
    // Descriptions may hold line breaks of the window's; here they are one line.
    failure->Description.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // The CR LF pairs went first, so "a\r\nb" is "a b" by now; in the other order a carriage
    // return would be left behind.
    failure->Description.replace(u'\n', u' ');
    return failure;
}

void List(const SharedState& state, bool json, QTextStream& out) {
    if (json) {
        QJsonArray fonts;
        for (int k = 1; k <= state.FontCount(); ++k) fonts.append(AsJson(k, state.Fonts[k - 1]));
        out << QJsonDocument(fonts).toJson(QJsonDocument::Indented);
    } else {
        for (int k = 1; k <= state.FontCount(); ++k) {
            const FontRecord& font = state.Fonts[k - 1];
            out << k << '\t' << font.Name << '\t' << font.GlyphWidth << 'x' << font.GlyphHeight
                << '\t' << KindName(font.Kind) << '\t' << CharacterCount(font.Charset) << '\t'
                << QDir::toNativeSeparators(font.Folder) << '\n';
        }
    }
    out.flush();
}

bool Check(const SharedState& state, QTextStream& out) {
    bool sound = true;
    for (const FontRecord& font : state.Fonts) {
        const QStringList problems = Reason::EnglishOf(FontCheck::Problems(font));
        out << font.Name << ": "
            << (problems.isEmpty() ? QStringLiteral("OK") : problems.join(QStringLiteral("; ")))
            << '\n';
        // The problems were gathered and printed before this, so one bad font does not keep the
        // later ones from being checked. With no fonts the result stays true.
        sound = sound && problems.isEmpty();
    }
    out.flush();
    return sound;
}

std::optional<int> Find(const SharedState& state, const QString& wanted) {
    // Names are tried before positions, so a font named "2" wins over the second entry. Where two
    // names match equally well, the one earlier in the catalogue is taken.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int k = 1; k <= state.FontCount(); ++k) {
            if (state.Fonts[k - 1].Name.compare(wanted, sensitivity) == 0) return k;
        }
    }
    bool number = false;
    const int k = wanted.toInt(&number);
    if (number && k >= 1 && k <= state.FontCount()) return k;
    return std::nullopt;
}

}  // namespace glyphoria::cli::CatalogueCommands
