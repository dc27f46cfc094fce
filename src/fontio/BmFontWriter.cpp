// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/BmFontWriter.h"

#include <QDir>

#include "files/OutputFileSet.h"
#include "fontio/GlyphPlacement.h"

namespace glyphoria {

namespace {

int PowerOfTwoAtLeast(qint64 size) {
    int power = 1;
    while (power < size && power <= BmFontWriter::kMaxPageSide) power *= 2;
    return power;
}

QPoint CellAt(qsizetype index, const GlyphSet& set, const BmFontWriter::Packing& packing) {
    return {int(index % packing.PerRow) * (set.Width() + 1),
            int(index / packing.PerRow) * (set.Height() + 1)};
}

}  // namespace

std::optional<BmFontWriter::Packing> BmFontWriter::Pack(qsizetype cells, int width, int height) {
    std::optional<Packing> best;
    for (int side = 1; side <= kMaxPageSide; side *= 2) {
        const int perRow = (side + 1) / (width + 1);
        if (perRow == 0) continue;
        const qint64 rows = (qint64(cells) + perRow - 1) / perRow;
        const int pageHeight = PowerOfTwoAtLeast(std::max<qint64>(rows * (height + 1) - 1, 1));
        if (pageHeight > kMaxPageSide) continue;
        const Packing packing{QSize(side, pageHeight), perRow};
        const qint64 area = qint64(side) * pageHeight;
        const auto squareness = [](QSize s) { return qAbs(qint64(s.width()) - s.height()); };
        if (!best || area < qint64(best->Page.width()) * best->Page.height() ||
            (area == qint64(best->Page.width()) * best->Page.height() &&
             squareness(packing.Page) < squareness(best->Page))) {
            best = packing;
        }
    }
    return best;
}

QByteArray BmFontWriter::Text(const GlyphSet& set, const QString& name, const Packing& packing) {
    QString face = name;
    face.remove(u'"');
    QByteArray text;
    text += QStringLiteral(
                "info face=\"%1\" size=%2 bold=0 italic=0 charset=\"\" unicode=1 "
                "stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=1,1 outline=0\n")
                .arg(face)
                .arg(set.Height())
                .toUtf8();
    text += QStringLiteral(
                "common lineHeight=%1 base=%2 scaleW=%3 scaleH=%4 pages=1 packed=0 "
                "alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n")
                .arg(set.Height())
                .arg(GlyphPlacement::Baseline(set))
                .arg(packing.Page.width())
                .arg(packing.Page.height())
                .toUtf8();
    QString page = face + QStringLiteral(".png");
    text += QStringLiteral("page id=0 file=\"%1\"\n").arg(page).toUtf8();
    text += QStringLiteral("chars count=%1\n").arg(set.Size() + 1).toUtf8();
    text += QStringLiteral(
                "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=%1 "
                "page=0 chnl=15\n")
                .arg(set.Width())
                .toUtf8();
    for (qsizetype g = 0; g < set.Size(); ++g) {
        const QPoint at = CellAt(g, set, packing);
        text += QStringLiteral(
                    "char id=%1 x=%2 y=%3 width=%4 height=%5 xoffset=0 yoffset=0 "
                    "xadvance=%4 page=0 chnl=15\n")
                    .arg(quint32(set.Character(g)))
                    .arg(at.x())
                    .arg(at.y())
                    .arg(set.Width())
                    .arg(set.Height())
                    .toUtf8();
    }
    return text;
}

QImage BmFontWriter::Page(const GlyphSet& set, const Packing& packing) {
    QImage page(packing.Page, QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    for (qsizetype g = 0; g < set.Size(); ++g) {
        const QPoint at = CellAt(g, set, packing);
        for (int y = 0; y < set.Height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(page.scanLine(at.y() + y)) + at.x();
            for (int x = 0; x < set.Width(); ++x) row[x] = set.Pixel(g, x, y);
        }
    }
    // One-colour pages need a few palette entries: the file is smaller and
    // written faster.
    const QImage indexed =
        page.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    return indexed.convertToFormat(QImage::Format_ARGB32) == page ? indexed : page;
}

std::optional<Failure> BmFontWriter::Write(const GlyphSet& set, const QString& folder,
                                           const QString& name, bool replace,
                                           OutputFileSet& files) {
    const std::optional<Packing> packing = Pack(set.Size(), set.Width(), set.Height());
    if (!packing) {
        return Failure{kOverflow, QStringLiteral("%1 glyphs of %2 x %3 do not fit on one page "
                                                 "of %4 x %4 pixels")
                                      .arg(set.Size())
                                      .arg(set.Width())
                                      .arg(set.Height())
                                      .arg(kMaxPageSide)};
    }
    QString face = name;
    face.remove(u'"');
    const QString text = QDir(folder).filePath(face + QStringLiteral(".fnt"));
    const QString picture = QDir(folder).filePath(face + QStringLiteral(".png"));
    for (const QString& path : {text, picture}) {
        if (!replace) {
            if (auto failure = OutputFileSet::RefuseExisting(path)) return failure;
        }
    }
    // The page first: a .fnt never names a page that is not there yet.
    if (auto failure = files.WriteImage(picture, Page(set, *packing), "png", replace))
        return failure;
    return files.Write(text, Text(set, face, *packing), replace);
}

std::optional<Failure> BmFontWriter::Write(const GlyphSet& set, const QString& folder,
                                           const QString& name, bool replace) {
    OutputFileSet files;
    if (auto failure = Write(set, folder, name, replace, files)) return failure;
    return files.Commit();
}

}  // namespace glyphoria
