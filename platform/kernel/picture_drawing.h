// SPDX-License-Identifier: MIT
// The one rule for the program's pictures at every scale: drawn on whole screen pixels,
// scaled by pixel areas (pixel_areas.h). At 100 % and 200 % that is the picture pixel for
// pixel or in 2 x 2 blocks; at 150 % every picture pixel takes a pixel and a half, a stroke
// one pixel wide a full pixel and a half-tone one, the same everywhere.
#pragma once

#include <QImage>
#include <QRect>

class QPainter;

// The picture at this size in pixels, scaled by pixel areas; itself at its own size.
QImage ScaledByPixelAreas(const QImage& picture, QSize size);

// The device's pixels that rect (in the painter's units) falls on: its edges on the pixel
// edges nearest to them.
QRect DevicePixels(const QPainter& painter, const QRectF& rect);

// Draws an image that is already the size of pixels (DevicePixels) there, pixel for pixel.
void DrawAtDevicePixels(QPainter& painter, const QRect& pixels, const QImage& image);

// Draws the picture over rect (in the painter's units) by the rule above.
void DrawPicture(QPainter& painter, const QRect& rect, const QImage& picture);
