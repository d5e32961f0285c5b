// SPDX-License-Identifier: MIT
// Bitmap 103, the splash's title card, drawn in code from a pixel font and the maker's
// emblem. The program carries it as drawn at build time.
#pragma once

#include <QImage>

inline constexpr int kSplashPictureWidth = 520;
inline constexpr int kSplashPictureHeight = 317;

// 520 x 317 pixels, 4 bits a pixel: an 8-bit indexed image whose colour table is the
// standard 16-colour palette.
QImage SplashPicture();

// Its pixels as drawn at build time, one byte a pixel, row after row: the source that
// render_picture writes.
extern const unsigned char kSplashPicturePixels[kSplashPictureWidth * kSplashPictureHeight];
