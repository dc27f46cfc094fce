// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// Makes the desktop icons from the program's own 32 x 32 icon: PNG files
// enlarged by whole factors, pixel for pixel, and an SVG of square pixels.
//   glyphoria_iconmaker OUTPUT_DIR
// writes OUTPUT_DIR/<n>x<n>/apps/glyphoria.png and scalable/apps/glyphoria.svg.

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include "ui/AppIcon.h"

using namespace glyphoria::ui;

namespace {

constexpr int kFactors[] = {1, 2, 4, 8};  // 32, 64, 128 and 256 pixels

bool WritePng(const QImage& icon, int factor, const QDir& output) {
    const int side = icon.width() * factor;
    const QString folder = QStringLiteral("%1x%1/apps").arg(side);
    if (!output.mkpath(folder)) return false;
    const QImage enlarged = icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return enlarged.save(output.filePath(folder + "/glyphoria.png"), "PNG");
}

QString SvgOf(const QImage& icon) {
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << icon.width() << "\" height=\""
        << icon.height() << "\" viewBox=\"0 0 " << icon.width() << ' ' << icon.height()
        << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < icon.height(); ++y) {
        // One rectangle for each run of equal pixels along a row.
        for (int x = 0; x < icon.width();) {
            const QRgb colour = icon.pixel(x, y);
            int end = x + 1;
            while (end < icon.width() && icon.pixel(end, y) == colour) ++end;
            if (qAlpha(colour) > 0) {
                out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\""
                    << QStringLiteral("#%1").arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                    << "\"/>\n";
            }
            x = end;
        }
    }
    out << "</svg>\n";
    return svg;
}

bool WriteSvg(const QImage& icon, const QDir& output) {
    if (!output.mkpath(QStringLiteral("scalable/apps"))) return false;
    QSaveFile file(output.filePath(QStringLiteral("scalable/apps/glyphoria.svg")));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(SvgOf(icon).toUtf8());
    return file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyphoria_iconmaker OUTPUT_DIR\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const QImage icon = AppIcon::Image().convertToFormat(QImage::Format_ARGB32);
    for (const int factor : kFactors) {
        if (!WritePng(icon, factor, output)) {
            std::fprintf(stderr, "glyphoria_iconmaker: cannot write the %d-pixel icon into %s\n",
                         icon.width() * factor, argv[1]);
            return 1;
        }
    }
    if (!WriteSvg(icon, output)) {
        std::fprintf(stderr, "glyphoria_iconmaker: cannot write the SVG icon into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
