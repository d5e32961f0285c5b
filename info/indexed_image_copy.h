// SPDX-License-Identifier: MIT
// Copying an 8-bit indexed picture straight into a 32-bit image, such as a window's pixels,
// without an image of its own in between.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>

// Copies the opaque indexed source into target with its top-left corner at at, within
// region (in target pixels) and the target's bounds only. False, with nothing written, when
// the source is not 8-bit indexed or the target is not RGB32, ARGB32 or premultiplied ARGB32
// image data of its own.
bool CopyIndexedImage(const QImage& source, QImage& target, QPoint at, const QRegion& region);
