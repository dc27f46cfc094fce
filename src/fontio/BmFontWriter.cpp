// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/BmFontWriter.h"

#include <algorithm>
#include <numeric>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamWriter>

#include "files/OutputFileSet.h"
#include "render/PictureFile.h"

namespace glyphoria {

namespace {

// Packs the ink boxes of a placed font onto pages, draws those pages and describes the font as
// BMFont text, XML or JSON. Write drives it: it places the glyphs, has Pack choose the page size
// and positions, encodes what Page draws as PNG and adds the description from Text last. Describe
// turns the font into keys and values once, and the three form functions only spell them
// differently. The glyph index ties the steps together: the boxes, Packing::Places and
// PlacedFont::Glyphs must keep the same order and length.
int PowerOfTwoAtLeast(qint64 size) {
    // Doubling from 1 gives 512 for 300, 256 for 256, and 1 for zero or less. The second test ends
    // the doubling once the limit is passed, so 20000 gives 32768, a side above the limit that the
    // caller has to reject.
    int power = 1;
    while (power < size && power <= BmFontWriter::kMaxPageSide) power *= 2;
    return power;
}

// Boxes laid in rows `width` wide, one pixel apart, the tallest first; a page
// ends where the next row would pass `pageHeight`. The pages used, and the
// height of the last one.
struct Shelves {
    int Pages = 1;
    // The lowest row reached, without the gap below it. Pack reads it only when a single page was
    // enough.
    int Height = 0;
};
// Places are indexed like `boxes`, not like `order`; empty boxes keep page 0 and the origin. A box
// must fit the width and page height by itself, which Pack checks first. With width 10 and boxes
// 5x8, 5x6 and 4x6, the first lies at (0, 0); the second would end at 6 + 5 = 11, so it opens a
// row at (0, 9); the third ends at 6 + 4 = 10 and lies at (6, 9). Height is 15.
Shelves LayShelves(const std::vector<QSize>& boxes, const std::vector<size_t>& order, int width,
                   int pageHeight, std::vector<std::pair<int, QPoint>>& places) {
    places.assign(boxes.size(), {0, QPoint()});
    Shelves shelves;
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        const QSize box = boxes[i];
        if (box.isEmpty()) continue;
        // x already counts the gap after the previous box, so a box ending exactly at the width
        // still fits.
        if (x > 0 && x + box.width() > width) {
            y += rowHeight + 1;
            x = 0;
            rowHeight = 0;
        }
        // Met only at the start of a row, since later boxes in a row are no taller than its first,
        // which fitted. So x and rowHeight are already 0 here and need no reset.
        if (y > 0 && y + box.height() > pageHeight) {
            ++shelves.Pages;
            y = 0;
        }
        places[i] = {shelves.Pages - 1, QPoint(x, y)};
        x += box.width() + 1;
        rowHeight = std::max(rowHeight, box.height());
        shelves.Height = std::max(shelves.Height, y + rowHeight);
    }
    return shelves;
}

// Quotes and line breaks are dropped because the text form puts the face between quotes on one
// line, without escapes. XML and JSON get the same face.
QString Face(const GlyphSet& set, const QString& name) {
    QString face = set.Shape.Family.isEmpty() ? name : set.Shape.Family;
    return face.remove(u'"').remove(u'\n');
}

// A substring test, so "DemiBold" counts as bold too.
bool IsBold(const FontShape& shape) { return shape.Weight.contains(u"bold", Qt::CaseInsensitive); }
bool IsItalic(const FontShape& shape) {
    const QString slant = shape.Slant.trimmed().toUpper();
    return slant == u"I" || slant == u"O" || slant == u"RI" || slant == u"RO";
}

// The description's values, in the order every form writes them.
using Fields = std::vector<std::pair<QString, QString>>;

// The values are held as text so that one list serves all three forms; JsonForm turns numbers back
// into numbers.
struct Description {
    Fields Info, Common;
    std::vector<Fields> Chars, Kernings;
};

// Reads font.Glyphs and packing.Places by the same index, so the packing must come from this
// font's ink boxes. `name` is used only as the face of a set without a family.
Description Describe(const GlyphSet& set, const GlyphPlacement::PlacedFont& font,
                     const QString& name, const BmFontWriter::Packing& packing) {
    const FontShape& shape = set.Shape;
    const auto n = [](qint64 value) { return QString::number(value); };
    Description d;
    d.Info = {{"face", Face(set, name)},
              {"size", n(shape.PixelSize > 0 ? shape.PixelSize : font.Ascent + font.Descent)},
              {"bold", n(IsBold(shape))},
              {"italic", n(IsItalic(shape))},
              {"charset", QString()},
              {"unicode", "1"},
              {"stretchH", "100"},
              {"smooth", "0"},
              {"aa", "1"},
              {"padding", "0,0,0,0"},
              {"spacing", "1,1"},
              {"outline", n(set.Outline)}};
    d.Common = {{"lineHeight", n(font.Ascent + font.Descent)},
                {"base", n(font.Ascent)},
                {"scaleW", n(packing.Page.width())},
                {"scaleH", n(packing.Page.height())},
                {"pages", n(packing.Pages)},
                {"packed", "0"},
                {"alphaChnl", "0"},
                {"redChnl", "0"},
                {"greenChnl", "0"},
                {"blueChnl", "0"}};
    QSet<char32_t> written;
    for (size_t i = 0; i < font.Glyphs.size(); ++i) {
        const GlyphPlacement::Placed& glyph = font.Glyphs[i];
        // A glyph without ink keeps its id and advance, but its position, offsets and page are
        // written as 0, as no spot on a page belongs to it.
        const bool inked = !glyph.Ink.isEmpty();
        const auto& [page, at] = packing.Places[i];
        written.insert(glyph.Character);
        // yoffset runs down from the top of the line while Top runs up from the baseline: ascent
        // 12 and Top 9 give 3.
        d.Chars.push_back({{"id", n(glyph.Character)},
                           {"x", n(inked ? at.x() : 0)},
                           {"y", n(inked ? at.y() : 0)},
                           {"width", n(glyph.Ink.width())},
                           {"height", n(glyph.Ink.height())},
                           {"xoffset", n(inked ? glyph.Left : 0)},
                           {"yoffset", n(inked ? font.Ascent - glyph.Top : 0)},
                           {"xadvance", n(glyph.Advance)},
                           {"page", n(inked ? page : 0)},
                           {"chnl", "15"}});
    }
    QList<quint64> pairs = shape.Kerning.keys();
    // Sorting the keys as numbers orders the pairs by first char, then by second, so the output
    // does not hang on the container's own order.
    std::sort(pairs.begin(), pairs.end());
    for (quint64 pair : pairs) {
        // The first char sits in the upper 32 bits, the second in the lower: 0x0000004100000056 is
        // the pair A, V.
        const char32_t first = char32_t(pair >> 32), second = char32_t(pair & 0xFFFFFFFFu);
        // A pair is written only if both its chars are, so no kerning line refers to an id the
        // description lacks.
        if (!written.contains(first) || !written.contains(second)) continue;
        d.Kernings.push_back(
            {{"first", n(first)}, {"second", n(second)}, {"amount", n(shape.Kerning[pair])}});
    }
    return d;
}

QByteArray TextForm(const Description& d, const QStringList& pageFiles) {
    const auto line = [](const QString& tag, const Fields& fields, const QStringList& quoted) {
        QString text = tag;
        for (const auto& [key, value] : fields) {
            text += u' ' + key + u'=' + (quoted.contains(key) ? u'"' + value + u'"' : value);
        }
        return text + u'\n';
    };
    // Only these keys are quoted, because their values may hold spaces; numbers and number lists
    // stand bare.
    const QStringList quoted = {QStringLiteral("face"), QStringLiteral("charset"),
                                QStringLiteral("file")};
    QString text = line(QStringLiteral("info"), d.Info, quoted) +
                   line(QStringLiteral("common"), d.Common, quoted);
    for (int page = 0; page < pageFiles.size(); ++page) {
        text += line(QStringLiteral("page"),
                     {{"id", QString::number(page)}, {"file", pageFiles[page]}}, quoted);
    }
    text += QStringLiteral("chars count=%1\n").arg(d.Chars.size());
    for (const Fields& c : d.Chars) text += line(QStringLiteral("char"), c, quoted);
    // With no pair left the count line goes too. XmlForm likewise leaves out its element, while
    // JsonForm writes an empty array.
    if (!d.Kernings.empty()) {
        text += QStringLiteral("kernings count=%1\n").arg(d.Kernings.size());
        for (const Fields& k : d.Kernings) text += line(QStringLiteral("kerning"), k, quoted);
    }
    return text.toUtf8();
}

QByteArray XmlForm(const Description& d, const QStringList& pageFiles) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("font"));
    const auto element = [&](const QString& tag, const Fields& fields) {
        // The tag stays open for attributes only until the next element is written, so they must
        // follow at once. The writer escapes their values itself.
        xml.writeEmptyElement(tag);
        for (const auto& [key, value] : fields) xml.writeAttribute(key, value);
    };
    element(QStringLiteral("info"), d.Info);
    element(QStringLiteral("common"), d.Common);
    xml.writeStartElement(QStringLiteral("pages"));
    for (int page = 0; page < pageFiles.size(); ++page) {
        element(QStringLiteral("page"), {{"id", QString::number(page)}, {"file", pageFiles[page]}});
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("chars"));
    xml.writeAttribute(QStringLiteral("count"), QString::number(d.Chars.size()));
    for (const Fields& c : d.Chars) element(QStringLiteral("char"), c);
    xml.writeEndElement();
    if (!d.Kernings.empty()) {
        xml.writeStartElement(QStringLiteral("kernings"));
        xml.writeAttribute(QStringLiteral("count"), QString::number(d.Kernings.size()));
        for (const Fields& k : d.Kernings) element(QStringLiteral("kerning"), k);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The JSON form the engines' loaders read: numbers as numbers, the pair
// lists (padding, spacing) as arrays.
QByteArray JsonForm(const Description& d, const QStringList& pageFiles) {
    const auto object = [](const Fields& fields) {
        // QJsonObject keeps its keys sorted, so the order of Fields is not kept in this form;
        // values are found by key.
        QJsonObject json;
        for (const auto& [key, value] : fields) {
            bool number = false;
            const int asNumber = value.toInt(&number);
            if (number) {
                json.insert(key, asNumber);
            } else if (value.contains(u',')) {
                QJsonArray list;
                for (const QString& piece : value.split(u',')) list.append(piece.toInt());
                json.insert(key, list);
            } else {
                json.insert(key, value);
            }
        }
        return json;
    };
    const auto array = [&](const std::vector<Fields>& entries) {
        QJsonArray list;
        for (const Fields& fields : entries) list.append(object(fields));
        return list;
    };
    QJsonObject font;
    font.insert(QStringLiteral("pages"), QJsonArray::fromStringList(pageFiles));
    font.insert(QStringLiteral("info"), object(d.Info));
    font.insert(QStringLiteral("common"), object(d.Common));
    font.insert(QStringLiteral("chars"), array(d.Chars));
    font.insert(QStringLiteral("kernings"), array(d.Kernings));
    return QJsonDocument(font).toJson(QJsonDocument::Indented);
}

}  // namespace

// Tries the power-of-two widths from the widest box up to pageSide, laying all boxes out anew for
// each, and keeps the best single page. With no boxes, or only empty ones, the result is one page
// of 1 x 1.
std::optional<BmFontWriter::Packing> BmFontWriter::Pack(const std::vector<QSize>& boxes,
                                                        int pageSide) {
    int widest = 0;
    for (const QSize& box : boxes) {
        if (box.width() > pageSide || box.height() > pageSide) return std::nullopt;
        widest = std::max(widest, box.width());
    }
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // LayShelves relies on the tallest box coming first. A stable sort leaves boxes of equal
    // height in glyph order, so the same font is packed the same way each time.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return boxes[a].height() > boxes[b].height(); });
    std::optional<Packing> best;
    const auto squareness = [](QSize s) { return qAbs(qint64(s.width()) - s.height()); };
    for (int side = PowerOfTwoAtLeast(std::max(widest, 1)); side <= pageSide; side *= 2) {
        Packing packing;
        const Shelves shelves = LayShelves(boxes, order, side, pageSide, packing.Places);
        // This width needs more than one page, but a wider one may not, so the search goes on.
        if (shelves.Pages > 1) continue;
        const int height = PowerOfTwoAtLeast(std::max(shelves.Height, 1));
        // Possible only when pageSide is not itself a power of two: with 1000, a height of 600
        // rounds up to 1024.
        if (height > pageSide) continue;
        packing.Page = QSize(side, height);
        packing.Pages = 1;
        const qint64 area = qint64(side) * height;
        // On equal area the squarer page wins: 256 x 256 replaces 128 x 512. 512 x 256 does not
        // replace 256 x 512, as both differ by 256, so the narrower stays.
        if (!best || area < qint64(best->Page.width()) * best->Page.height() ||
            (area == qint64(best->Page.width()) * best->Page.height() &&
             squareness(packing.Page) < squareness(best->Page))) {
            best = std::move(packing);
        }
    }
    if (best) return best;
    // No single page was enough. All pages get the full size, even a nearly empty last one,
    // because the description has just one scaleW and scaleH.
    Packing packing;
    packing.Pages = LayShelves(boxes, order, pageSide, pageSide, packing.Places).Pages;
    packing.Page = QSize(pageSide, pageSide);
    return packing;
}

QByteArray BmFontWriter::Text(const GlyphSet& set, const GlyphPlacement::PlacedFont& font,
                              const QString& name, const Packing& packing,
                              const QStringList& pageFiles, Form form) {
    const Description description = Describe(set, font, name, packing);
    switch (form) {
        case Form::Xml:
            return XmlForm(description, pageFiles);
        case Form::Json:
            return JsonForm(description, pageFiles);
        case Form::Text:
            break;
    }
    return TextForm(description, pageFiles);
}

PixelImage BmFontWriter::Page(const GlyphSet& set, const GlyphPlacement::PlacedFont& font,
                              const Packing& packing, int page) {
    PixelImage picture(packing.Page, PixelImage::Format::Argb32);
    picture.Fill(0);  // clear
    for (size_t i = 0; i < font.Glyphs.size(); ++i) {
        const GlyphPlacement::Placed& glyph = font.Glyphs[i];
        const auto& [onPage, at] = packing.Places[i];
        if (glyph.Ink.isEmpty() || onPage != page) continue;
        for (int y = 0; y < glyph.Ink.height(); ++y) {
            // Relies on Pack having placed this very box inside the page; the packing of another
            // font would point the row elsewhere.
            auto* row = reinterpret_cast<Rgb*>(picture.Row(at.y() + y)) + at.x();
            for (int x = 0; x < glyph.Ink.width(); ++x) {
                // The ink's left and top lead from the box on the page back to the pixels of the
                // glyph's cell.
                row[x] = set.Pixel(glyph.Cell, glyph.Ink.left() + x, glyph.Ink.top() + y);
            }
        }
    }
    // The PNG writer stores few colours (every one-colour font) as a palette.
    return picture;
}

std::optional<Failure> BmFontWriter::Write(const GlyphSet& set, const QString& folder,
                                           const QString& name, bool replace, OutputFileSet& files,
                                           const Options& options) {
    const GlyphPlacement::PlacedFont font = GlyphPlacement::Place(set);
    std::vector<QSize> boxes;
    boxes.reserve(font.Glyphs.size());
    // Glyphs without ink get a box as well, so that the box index remains the glyph index.
    for (const GlyphPlacement::Placed& glyph : font.Glyphs) boxes.push_back(glyph.Ink.size());
    const std::optional<Packing> packing = Pack(boxes, options.PageSide);
    if (!packing) {
        return Failure{kOverflow,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                "a glyph is larger than a page of %1 x %1 pixels"),
                              {options.PageSide})};
    }
    // The text form puts page file names between quotes, where a quote from the name would end the
    // value early.
    QString base = name;
    base.remove(u'"');
    // Indexed by Form, so the order must match its enumerators.
    static const char* const kExtensions[] = {".fnt", ".xml", ".json"};
    const QString description =
        QDir(folder).filePath(base + QLatin1String(kExtensions[int(options.Written)]));
    QStringList pageFiles;
    for (int page = 0; page < packing->Pages; ++page) {
        // A lone page has no number; two pages are numbered 0 and 1.
        pageFiles << (packing->Pages == 1 ? base + QStringLiteral(".png")
                                          : QStringLiteral("%1_%2.png").arg(base).arg(page));
    }
    // The description is at index 0 and page p at p + 1, which the loop over the pages counts on.
    QStringList paths{description};
    for (const QString& page : pageFiles) paths << QDir(folder).filePath(page);
    // All targets are checked before a page is drawn, so a refusal here leaves the set as it was.
    if (!replace) {
        for (const QString& path : paths) {
            if (auto failure = OutputFileSet::RefuseExisting(path)) return failure;
        }
    }
    // The pages first: a description never names a page that is not there yet.
    for (int page = 0; page < packing->Pages; ++page) {
        // Each page is drawn and encoded before the next, so one raw picture is held at a time: at
        // 16384 x 16384 with 4 bytes a pixel, that is 1 GiB.
        const Result<QByteArray> png =
            PictureFile::EncodeImage(Page(set, font, *packing, page), PictureFormat::kPng);
        if (!png) return png.Error().InFile(paths[page + 1]);
        if (auto failure = files.Write(paths[page + 1], png.Value(), replace)) return failure;
    }
    return files.Write(description, Text(set, font, base, *packing, pageFiles, options.Written),
                       replace);
}

std::optional<Failure> BmFontWriter::Write(const GlyphSet& set, const QString& folder,
                                           const QString& name, bool replace,
                                           const Options& options) {
    OutputFileSet files;
    // Commit is reached only after the pages and the description have all gone into the set.
    if (auto failure = Write(set, folder, name, replace, files, options)) return failure;
    return files.Commit();
}

}  // namespace glyphoria
