// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Makes the desktop icons from the program's own 32 x 32 icon.
//   glyphoria_iconmaker OUTPUT_DIR NAME
// writes OUTPUT_DIR/<n>x<n>/apps/NAME.png for every size a desktop theme
// asks for, OUTPUT_DIR/scalable/apps/NAME.svg (one square a pixel) and
// OUTPUT_DIR/NAME.ico (every size, for the Windows executable).
// Sizes that are whole multiples of 32 are enlarged pixel for pixel; the
// others are scaled down smoothly from the next whole multiple above them.

#include <cstdio>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include "ui/AppIcon.h"

using namespace glyphoria::ui;

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

QImage IconAt(const QImage& icon, int side) {
    const int factor = (side + icon.width() - 1) / icon.width();
    const int blocks = icon.width() * factor;
    const QImage enlarged =
        icon.scaled(blocks, blocks, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (blocks == side) return enlarged;
    return enlarged.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

bool WritePng(const QImage& image, const QDir& output, const QString& name) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(image.width());
    if (!output.mkpath(folder)) return false;
    return image.save(output.filePath(folder + '/' + name + ".png"), "PNG");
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

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

void AppendLe(QByteArray& bytes, quint32 value, int width) {
    for (int i = 0; i < width; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray PngBytes(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A Windows icon file holding every size as a PNG image, the form Windows
// reads since Vista. Qt's own ICO writer stores one size a file only.
QByteArray IcoOf(const std::vector<QImage>& images) {
    QByteArray header;
    AppendLe(header, 0, 2);  // reserved
    AppendLe(header, 1, 2);  // type: icon
    AppendLe(header, quint32(images.size()), 2);
    QByteArray data;
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const QImage& image : images) {
        const QByteArray png = PngBytes(image);
        header.append(char(image.width() % 256));  // 0 stands for 256
        header.append(char(image.height() % 256));
        AppendLe(header, 0, 2);   // no palette, reserved
        AppendLe(header, 1, 2);   // colour planes
        AppendLe(header, 32, 2);  // bits a pixel
        AppendLe(header, quint32(png.size()), 4);
        AppendLe(header, offset, 4);
        offset += quint32(png.size());
        data += png;
    }
    return header + data;
}

bool MakeIcons(const QImage& icon, const QDir& output, const QString& name) {
    std::vector<QImage> images;
    for (const int side : kSizes) {
        images.push_back(IconAt(icon, side));
        if (!WritePng(images.back(), output, name)) {
            std::fprintf(stderr, "glyphoria_iconmaker: cannot write the %d-pixel icon into %s\n",
                         side, qPrintable(output.path()));
            return false;
        }
    }
    if (!output.mkpath(QStringLiteral("scalable/apps")) ||
        !WriteFile(output.filePath("scalable/apps/" + name + ".svg"), SvgOf(icon).toUtf8())) {
        std::fprintf(stderr, "glyphoria_iconmaker: cannot write the SVG icon into %s\n",
                     qPrintable(output.path()));
        return false;
    }
    if (!WriteFile(output.filePath(name + ".ico"), IcoOf(images))) {
        std::fprintf(stderr, "glyphoria_iconmaker: cannot write the Windows icon into %s\n",
                     qPrintable(output.path()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glyphoria_iconmaker OUTPUT_DIR NAME\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const QImage icon = AppIcon::Image().convertToFormat(QImage::Format_ARGB32);
    return MakeIcons(icon, output, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
