// SPDX-License-Identifier: MIT
#include "platform/kernel/picture_drawing.h"

#include "platform/pictures/pixel_areas.h"

#include <QPainter>
#include <QTransform>

QImage ScaledByPixelAreas(const QImage& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    if (size == picture.size())
        return picture;
    // Shares of colour are taken from premultiplied pixels, so that a transparent pixel
    // gives no colour to its neighbours.
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage source = picture.convertToFormat(format);
    QImage scaled(size, format);
    ScaleByPixelAreas({reinterpret_cast<const std::uint32_t*>(source.constBits()),
                       source.width(), source.height(), source.bytesPerLine() / 4},
                      {reinterpret_cast<std::uint32_t*>(scaled.bits()), scaled.width(),
                       scaled.height(), scaled.bytesPerLine() / 4});
    return scaled;
}

QRect DevicePixels(const QPainter& painter, const QRectF& rect)
{
    const QRectF onDevice = painter.deviceTransform().mapRect(rect);
    return QRect(QPoint(qRound(onDevice.left()), qRound(onDevice.top())),
                 QPoint(qRound(onDevice.right()) - 1, qRound(onDevice.bottom()) - 1));
}

void DrawAtDevicePixels(QPainter& painter, const QRect& pixels, const QImage& image)
{
    painter.save();
    // The device's own pixels: what the world transform and the screen's scale map to.
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(pixels.topLeft(), image);
    painter.restore();
}

void DrawPicture(QPainter& painter, const QRect& rect, const QImage& picture)
{
    // Turned or sheared, there are no whole pixels to keep.
    if (painter.deviceTransform().type() > QTransform::TxScale) {
        painter.drawImage(rect, picture);
        return;
    }
    const QRect pixels = DevicePixels(painter, rect);
    DrawAtDevicePixels(painter, pixels, ScaledByPixelAreas(picture, pixels.size()));
}
