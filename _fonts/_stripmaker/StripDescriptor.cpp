#include "StripDescriptor.h"

#include <QDir>

#include <algorithm>
#include <array>

#include "SourceText.h"
#include "StripError.h"

namespace {

// The sets of the shorthand codes, by letter.
std::u32string CharsetOfCodeLetter(char32_t letter) {
    static const std::u32string kCyrillicCapitals = U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    static const std::u32string kCyrillicSmall = U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    static const std::u32string kLatinCapitals = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::u32string kLatinSmall = U"abcdefghijklmnopqrstuvwxyz";
    static const std::u32string kPunctuation = UR"set(`-=~!@#$%^&*()_+[]\{}|;':",./<>?)set";
    static const std::u32string kDigits = U"0123456789";
    switch (letter) {
        case U'A':
        case U'a':
            return kCyrillicCapitals + kCyrillicSmall;
        case U'B':
        case U'b':
            return kCyrillicCapitals;
        case U'C':
        case U'c':
            return kCyrillicSmall;
        case U'D':
        case U'd':
            return kLatinCapitals + kLatinSmall;
        case U'E':
        case U'e':
            return kLatinCapitals;
        case U'F':
        case U'f':
            return kLatinSmall;
        case U'G':
        case U'g':
            return kPunctuation;
        case U'H':
        case U'h':
            return kDigits;
        default:
            return {};
    }
}

bool IsCodeLetter(char32_t character) {
    return (character >= U'A' && character <= U'H') || (character >= U'a' && character <= U'h');
}

// "a,b,c" with optional blanks around the numbers, each within min..max.
template <size_t N>
std::optional<std::array<int, N>> ParseNumbers(QStringView text, int min, int max) {
    const QList<QStringView> parts = text.split(QLatin1Char(','));
    if (parts.size() != static_cast<qsizetype>(N)) {
        return std::nullopt;
    }
    std::array<int, N> numbers{};
    for (size_t i = 0; i < N; ++i) {
        bool ok = false;
        numbers[i] = parts[static_cast<qsizetype>(i)].trimmed().toInt(&ok);
        if (!ok || numbers[i] < min || numbers[i] > max) {
            return std::nullopt;
        }
    }
    return numbers;
}

}  // namespace

std::optional<std::u32string> ExpandCharset(QStringView content) {
    const std::u32string characters = CodePoints(content);
    const bool isCode =
        characters.size() <= 4 && std::any_of(characters.begin(), characters.end(), IsCodeLetter);
    if (!isCode) {
        return characters;
    }
    std::u32string expanded;
    for (const char32_t letter : characters) {
        if (!IsCodeLetter(letter)) {
            return std::nullopt;
        }
        expanded += CharsetOfCodeLetter(letter);
    }
    return expanded;
}

StripDescriptor ReadStripDescriptor(const QString& fontsDirectory, const QString& name) {
    StripDescriptor font;
    font.File = QDir(fontsDirectory).filePath(name + QStringLiteral("/font.dat"));
    const QStringList lines = ReadSourceLines(font.File);
    const auto fail = [&](int line, const QString& message) {
        return StripError{font.File, line, message};
    };

    // Each line starts with a label of fixed length that the program skips
    // unread; a label of another length would shift the content.
    static const std::array<QString, 5> kLabels = {
        QStringLiteral("sz:"),    QStringLiteral("chrs:"), QStringLiteral("type:"),
        QStringLiteral("color:"), QStringLiteral("comp:"),
    };
    if (lines.size() < static_cast<qsizetype>(kLabels.size())) {
        throw fail(0, QStringLiteral("has %1 lines; a descriptor has %2")
                          .arg(lines.size())
                          .arg(kLabels.size()));
    }
    std::array<QString, 5> content;
    for (size_t i = 0; i < kLabels.size(); ++i) {
        const QString& line = lines[static_cast<qsizetype>(i)];
        if (!line.startsWith(kLabels[i])) {
            throw fail(static_cast<int>(i) + 1,
                       QStringLiteral("the line must start with \"%1\"").arg(kLabels[i]));
        }
        content[i] = line.mid(kLabels[i].size()).trimmed();
    }

    const auto size = ParseNumbers<2>(content[0], 1, 1024);
    if (!size) {
        throw fail(
            1,
            QStringLiteral("\"%1\" is no cell size; write width,height in pixels").arg(content[0]));
    }
    font.CellWidth = (*size)[0];
    font.CellHeight = (*size)[1];

    const auto characters = ExpandCharset(content[1]);
    if (!characters) {
        throw fail(2, QStringLiteral("\"%1\" is taken as a charset code but has a letter other "
                                     "than A..H")
                          .arg(content[1]));
    }
    if (characters->empty()) {
        throw fail(2, QStringLiteral("the charset is empty"));
    }
    if (characters->find_first_of(U" \t") != std::u32string::npos) {
        throw fail(2, QStringLiteral("the charset holds a blank; blanks are never looked up"));
    }
    font.Characters = *characters;

    if (content[2].compare(QLatin1String("FNT"), Qt::CaseInsensitive) == 0) {
        font.Picture = false;
    } else if (content[2].compare(QLatin1String("PIC"), Qt::CaseInsensitive) == 0) {
        font.Picture = true;
    } else {
        throw fail(3, QStringLiteral("\"%1\" is no font type; write FNT or PIC").arg(content[2]));
    }

    const auto key = ParseNumbers<3>(content[3], 0, 255);
    if (!key) {
        throw fail(4, QStringLiteral("\"%1\" is no key colour; write red,green,blue (0..255)")
                          .arg(content[3]));
    }
    font.Key = qRgb((*key)[0], (*key)[1], (*key)[2]);

    if (content[4].compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0) {
        font.CaseSensitive = false;
    } else if (content[4].compare(QLatin1String("BIN"), Qt::CaseInsensitive) == 0) {
        font.CaseSensitive = true;
    } else {
        throw fail(5, QStringLiteral("\"%1\" is no comparison; write TEXT or BIN").arg(content[4]));
    }
    return font;
}
