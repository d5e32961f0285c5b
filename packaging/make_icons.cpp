// SPDX-License-Identifier: MIT
// Writes the program's icon as the PNG files of an icon theme: DIR/NxN/apps/ID.png.
#include "res/res_images.h"
#include "res/resource_ids.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

// Enlarged by whole pixels only, so the drawing stays crisp: a size that is no multiple of
// the icon's own gets the largest whole enlargement that fits, centred; a smaller size
// averages each block of pixels.
QImage IconAtSize(const QImage& icon, int size)
{
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    if (size < kIconSize)
        return argb.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int factor = size / kIconSize;
    const QImage enlarged = argb.scaled(kIconSize * factor, kIconSize * factor);
    if (enlarged.width() == size)
        return enlarged;
    QImage canvas(size, size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    const int offset = (size - enlarged.width()) / 2;
    painter.drawImage(offset, offset, enlarged);
    return canvas;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR ID\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QImage icon = LoadIconImage(IDR_MAINFRAME);
    if (icon.isNull())
        return 1;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(argv[1]).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, argv[2]);
        if (!QDir().mkpath(folder) || !IconAtSize(icon, size).save(file)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
