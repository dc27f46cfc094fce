// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "GlyphArt.h"

#include <QRegularExpression>

#include <algorithm>

#include "SourceText.h"
#include "StripError.h"

namespace glyphoria {

// Turns the text of an art file into a checked GlyphArt, and works out the colour a paint has in a
// given cell row. ReadGlyphArt makes one ArtReader, which loads the lines and walks them once with
// a shared index, header first, because glyph rows are checked against the size, key symbol and
// palette the header fills in. The first fault found ends the reading with a StripError. Paint::At
// is for drawing later: it relies on a paint having at least one stop and on strictly increasing
// rows, which the directive reader ensures.
QRgb Paint::At(int row) const {
    // These two tests settle every row when there is a single stop. They also leave only rows
    // strictly between the outer stops for the search below, so a stop before the found one
    // exists.
    if (row <= Stops.first().Row) {
        return Stops.first().Colour;
    }
    if (row >= Stops.last().Row) {
        return Stops.last().Colour;
    }
    // A row that lies on an inner stop finds that stop itself; the other weight is then 0 and the
    // result is exactly its colour.
    const auto upper = std::find_if(Stops.begin(), Stops.end(),
                                    [row](const Stop& stop) { return stop.Row >= row; });
    const Stop& to = *upper;
    const Stop& from = *(upper - 1);
    const int span = to.Row - from.Row;
    // A weighted mean in whole numbers, where adding span / 2 rounds to the nearest value. From 0
    // at row 0 to 10 at row 3, row 2 gives (0 * 1 + 10 * 2 + 1) / 3 = 7, where plain division
    // would give 6.
    const auto blend = [&](int a, int b) {
        return (a * (to.Row - row) + b * (row - from.Row) + span / 2) / span;
    };
    return qRgb(blend(qRed(from.Colour), qRed(to.Colour)),
                blend(qGreen(from.Colour), qGreen(to.Colour)),
                blend(qBlue(from.Colour), qBlue(to.Colour)));
}

namespace {

class ArtReader {
public:
    // Loads the whole file at once, so a file that cannot be read throws here, before any parsing.
    // LineCount is kept for faults that belong to the end of the file.
    explicit ArtReader(const QString& path) : lines_(ReadSourceLines(path)) {
        art_.File = path;
        art_.LineCount = static_cast<int>(lines_.size());
    }

    // Moves the result out of the reader, so it can be called only once per reader. The header
    // must be read first, as it leaves next_ on the first "char" line.
    GlyphArt Read() {
        ReadHeader();
        ReadGlyphs();
        return std::move(art_);
    }

private:
    // Only builds the error; the caller throws it. Lines count from 1, and 0 stands for a fault
    // that no single line causes.
    StripError Fail(int line, const QString& message) const {
        return StripError{art_.File, line, message};
    }

    // Applied to the header and between glyphs, but not inside a glyph block, so "#" can serve as
    // a symbol in the rows.
    static bool IsBlankOrComment(const QString& trimmed) {
        return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
    }

    static QStringList Words(const QString& trimmed) {
        static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
        return trimmed.split(kBlanks, Qt::SkipEmptyParts);
    }

    static bool IsCharLine(const QString& trimmed) {
        const QStringList words = Words(trimmed);
        return !words.isEmpty() && words.first() == QLatin1String("char");
    }

    // Directives until the first "char" line.
    void ReadHeader() {
        // Stops on the "char" line without stepping past it, so that ReadGlyphs reads that line as
        // the start of the first glyph.
        for (; next_ < lines_.size(); ++next_) {
            const QString trimmed = lines_[next_].trimmed();
            if (IsBlankOrComment(trimmed)) {
                continue;
            }
            if (IsCharLine(trimmed)) {
                break;
            }
            ReadDirective(Words(trimmed), static_cast<int>(next_) + 1);
        }
        // Line numbers start at 1, so a SizeLine of 0 means that no size directive was met.
        if (art_.SizeLine == 0) {
            throw Fail(0, QStringLiteral("declares no cell size (\"size width,height\")"));
        }
        if (art_.KeySymbol == 0) {
            throw Fail(0, QStringLiteral("declares no key symbol (\"key .\")"));
        }
        // Checked once the header is complete, so an outline or shadow may stand above the colour
        // it uses. The key symbol is not in the palette and is therefore refused here too.
        for (const std::optional<Effect>* effect : {&art_.Outline, &art_.Shadow}) {
            if (*effect && art_.Palette.count((*effect)->Symbol) == 0) {
                throw Fail((*effect)->Line,
                           QStringLiteral("symbol %1 has no colour; declare it with \"colour\" or "
                                          "\"gradient\"")
                               .arg(ShowCharacter((*effect)->Symbol)));
            }
        }
    }

    // Handles one directive; words holds at least the name, since blank lines are skipped before.
    // The form passed to expectWords is what the message tells the user to write.
    void ReadDirective(const QStringList& words, int line) {
        const QString& name = words.first();
        const auto expectWords = [&](qsizetype count, const char* form) {
            if (words.size() != count) {
                throw Fail(line, QStringLiteral("write \"%1\"").arg(QLatin1String(form)));
            }
        };
        if (name == QLatin1String("size")) {
            expectWords(2, "size width,height");
            if (art_.SizeLine != 0) {
                throw Fail(line, QStringLiteral("the size is declared twice"));
            }
            // "12,16" gives 12 and 16. With any other number of parts both flags stay false, so
            // the test below refuses the text without reading missing parts.
            const QStringList parts = words[1].split(QLatin1Char(','));
            bool okWidth = false;
            bool okHeight = false;
            if (parts.size() == 2) {
                art_.CellWidth = parts[0].toInt(&okWidth);
                art_.CellHeight = parts[1].toInt(&okHeight);
            }
            if (!okWidth || !okHeight || art_.CellWidth < 1 || art_.CellHeight < 1) {
                throw Fail(line, QStringLiteral("\"%1\" is no cell size").arg(words[1]));
            }
            art_.SizeLine = line;
        } else if (name == QLatin1String("key")) {
            expectWords(2, "key symbol");
            if (art_.KeySymbol != 0) {
                throw Fail(line, QStringLiteral("the key symbol is declared twice"));
            }
            const char32_t symbol = Symbol(words[1], line);
            // Must pass before the symbol is stored, as one symbol can be either the key or a
            // single paint.
            ExpectNew(symbol, line);
            art_.KeySymbol = symbol;
            keyLine_ = line;
        } else if (name == QLatin1String("colour")) {
            expectWords(3, "colour symbol red,green,blue");
            const char32_t symbol = Symbol(words[1], line);
            ExpectNew(symbol, line);
            // A plain colour is a gradient with one stop, which Paint::At returns for every row.
            art_.Palette[symbol] = Paint{{Paint::Stop{0, Colour(words[2], line)}}, line};
        } else if (name == QLatin1String("gradient")) {
            if (words.size() < 3) {
                throw Fail(line, QStringLiteral("write \"gradient symbol row:red,green,blue "
                                                "row:red,green,blue ...\""));
            }
            const char32_t symbol = Symbol(words[1], line);
            ExpectNew(symbol, line);
            Paint paint{{}, line};
            for (qsizetype i = 2; i < words.size(); ++i) {
                // Without a colon the index is -1 and left() returns the whole word, so "5" would
                // pass as a row number; the test for a negative colon catches that.
                const qsizetype colon = words[i].indexOf(QLatin1Char(':'));
                bool ok = false;
                const int row = words[i].left(colon).toInt(&ok);
                if (colon < 0 || !ok || row < 0) {
                    throw Fail(line, QStringLiteral("\"%1\" is no colour stop; write "
                                                    "row:red,green,blue")
                                         .arg(words[i]));
                }
                // Equal rows are refused as well: they would make the span in Paint::At zero and
                // its division fail. There is no upper limit, so a stop may lie below the cell and
                // the visible rows blend towards it.
                if (!paint.Stops.isEmpty() && row <= paint.Stops.last().Row) {
                    throw Fail(line, QStringLiteral("the rows of the colour stops must increase"));
                }
                paint.Stops.append(Paint::Stop{row, Colour(words[i].mid(colon + 1), line)});
            }
            art_.Palette[symbol] = paint;
        } else if (name == QLatin1String("outline")) {
            expectWords(2, "outline symbol");
            if (art_.Outline) {
                throw Fail(line, QStringLiteral("the outline is declared twice"));
            }
            art_.Outline = Effect{Symbol(words[1], line), 0, 0, line};
        } else if (name == QLatin1String("shadow")) {
            expectWords(3, "shadow symbol dx,dy");
            if (art_.Shadow) {
                throw Fail(line, QStringLiteral("the shadow is declared twice"));
            }
            const QStringList parts = words[2].split(QLatin1Char(','));
            bool okX = false;
            bool okY = false;
            Effect shadow{Symbol(words[1], line), 0, 0, line};
            if (parts.size() == 2) {
                shadow.DeltaX = parts[0].toInt(&okX);
                shadow.DeltaY = parts[1].toInt(&okY);
            }
            // An offset of 0,0 would put the shadow under the pixel that casts it. Negative values
            // are allowed and move the shadow left or up.
            if (!okX || !okY || (shadow.DeltaX == 0 && shadow.DeltaY == 0)) {
                throw Fail(line,
                           QStringLiteral("\"%1\" is no shadow offset; write dx,dy, not both 0")
                               .arg(words[2]));
            }
            art_.Shadow = shadow;
        } else {
            throw Fail(line,
                       QStringLiteral("unknown directive \"%1\" (directives: size, key, colour, "
                                      "gradient, outline, shadow, and char to start a glyph)")
                           .arg(name));
        }
    }

    // Counts code points rather than UTF-16 units, so a character that QString stores as a
    // surrogate pair is still one symbol.
    char32_t Symbol(const QString& word, int line) const {
        const std::u32string symbol = CodePoints(word);
        if (symbol.size() != 1) {
            throw Fail(line,
                       QStringLiteral("\"%1\" is no symbol; a symbol is one character").arg(word));
        }
        return symbol.front();
    }

    // Colours, gradients and the key share one set of symbols. The line of the earlier declaration
    // is looked up in the palette, then in the key; 0 means that the symbol is free.
    void ExpectNew(char32_t symbol, int line) const {
        const auto declared = art_.Palette.find(symbol);
        const int firstLine = declared != art_.Palette.end() ? declared->second.Line
                              : symbol == art_.KeySymbol     ? keyLine_
                                                             : 0;
        if (firstLine != 0) {
            throw Fail(line, QStringLiteral("symbol %1 is already declared on line %2")
                                 .arg(ShowCharacter(symbol))
                                 .arg(firstLine));
        }
    }

    QRgb Colour(const QString& text, int line) const {
        const QStringList parts = text.split(QLatin1Char(','));
        int channels[3] = {0, 0, 0};
        bool ok = parts.size() == 3;
        // The loop runs only when there are exactly three parts and stops at the first bad one, so
        // "255,0" fails without reading a third part.
        for (qsizetype i = 0; ok && i < 3; ++i) {
            channels[i] = parts[i].toInt(&ok);
            ok = ok && channels[i] >= 0 && channels[i] <= 255;
        }
        if (!ok) {
            throw Fail(
                line,
                QStringLiteral("\"%1\" is no colour; write red,green,blue (0..255)").arg(text));
        }
        return qRgb(channels[0], channels[1], channels[2]);
    }

    // Glyph blocks: a "char" line, then the rows up to an empty line, the next
    // "char" line or the end of the file.
    void ReadGlyphs() {
        while (next_ < lines_.size()) {
            const QString trimmed = lines_[next_].trimmed();
            const int line = static_cast<int>(next_) + 1;
            // Steps past the line before it is judged, so that ReadGlyph begins at the first row
            // below the "char" line.
            ++next_;
            if (IsBlankOrComment(trimmed)) {
                continue;
            }
            // Also reached by rows that follow an empty line inside a glyph, since that line has
            // ended the block.
            if (!IsCharLine(trimmed)) {
                throw Fail(line, QStringLiteral("expected \"char\" and the character of the next "
                                                "glyph; directives go before the first glyph"));
            }
            ReadGlyph(trimmed, line);
        }
    }

    void ReadGlyph(const QString& charLine, int line) {
        const QStringList words = Words(charLine);
        // A wrong number of words gives an empty string, so the size test below covers both that
        // and a word of several characters.
        const std::u32string character =
            words.size() == 2 ? CodePoints(words[1]) : std::u32string();
        if (character.size() != 1) {
            throw Fail(line, QStringLiteral("write \"char\", one blank and the one character of "
                                            "the glyph"));
        }
        GlyphBlock glyph{character.front(), line, {}};
        // Leaves next_ on the line that ends the block, so a "char" line directly after the last
        // row still starts its own glyph.
        for (; next_ < lines_.size(); ++next_) {
            QString row = lines_[next_];
            const int rowLine = static_cast<int>(next_) + 1;
            // Only trailing blanks are dropped. A leading blank stays, so that ReadRow reports it
            // instead of the row silently moving to the left.
            while (!row.isEmpty() && row.back().isSpace()) {
                row.chop(1);
            }
            if (row.trimmed().isEmpty() || IsCharLine(row.trimmed())) {
                break;
            }
            glyph.Rows.append(ReadRow(row, rowLine, glyph.Character));
        }
        // DrawCell indexes the rows by cell height, so the count has to match exactly.
        if (glyph.Rows.size() != art_.CellHeight) {
            throw Fail(line, QStringLiteral("glyph %1: %2 rows, but the cells are %3 high")
                                 .arg(ShowCharacter(glyph.Character))
                                 .arg(glyph.Rows.size())
                                 .arg(art_.CellHeight));
        }
        art_.Glyphs.append(glyph);
    }

    std::u32string ReadRow(const QString& row, int line, char32_t character) const {
        const std::u32string symbols = CodePoints(row);
        // Comes before the width test, so that a stray blank is named as such and not reported as
        // a wrong width.
        const auto blank = std::find_if(symbols.begin(), symbols.end(),
                                        [](char32_t symbol) { return QChar::isSpace(symbol); });
        if (blank != symbols.end()) {
            throw Fail(line, QStringLiteral("a row of glyph %1 holds a blank; rows are symbols "
                                            "only, and a glyph ends at an empty line")
                                 .arg(ShowCharacter(character)));
        }
        if (symbols.size() != static_cast<size_t>(art_.CellWidth)) {
            throw Fail(line, QStringLiteral("a row of glyph %1 has %2 symbols; the cells are %3 "
                                            "wide")
                                 .arg(ShowCharacter(character))
                                 .arg(symbols.size())
                                 .arg(art_.CellWidth));
        }
        for (size_t column = 0; column < symbols.size(); ++column) {
            const char32_t symbol = symbols[column];
            // Ensures that each symbol other than the key has a paint, which DrawCell relies on
            // when it looks symbols up.
            if (symbol != art_.KeySymbol && art_.Palette.count(symbol) == 0) {
                throw Fail(line, QStringLiteral("unknown symbol %1 in column %2 of glyph %3; the "
                                                "header declares %4")
                                     .arg(ShowCharacter(symbol))
                                     .arg(column + 1)
                                     .arg(ShowCharacter(character))
                                     .arg(DeclaredSymbols()));
            }
        }
        return symbols;
    }

    // Lists the key symbol first, then the palette in code point order, which is the order of the
    // map.
    QString DeclaredSymbols() const {
        QString list = QString::fromUcs4(&art_.KeySymbol, 1);
        for (const auto& [symbol, paint] : art_.Palette) {
            list += QLatin1Char(' ') + QString::fromUcs4(&symbol, 1);
        }
        return list;
    }

    QStringList lines_;
    // Index from 0 of the next line to read, shared by the header and glyph loops; the line number
    // in messages is one higher.
    qsizetype next_ = 0;
    // Line of the key directive, 0 until it is read; ExpectNew names it when the symbol is
    // declared again.
    int keyLine_ = 0;
    GlyphArt art_;
};

}  // namespace

GlyphArt ReadGlyphArt(const QString& path) { return ArtReader(path).Read(); }

}  // namespace glyphoria
