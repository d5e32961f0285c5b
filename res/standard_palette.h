// SPDX-License-Identifier: MIT
// The standard 16-colour system palette that the 4-bit pictures and icons index.
#pragma once

#include <QRgb>

#include <array>

inline constexpr std::array<QRgb, 16> kStandardPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255),
};

// Indices by name, for pictures drawn in code.
enum StandardColour : unsigned char
{
    kBlack, kDarkRed, kDarkGreen, kDarkYellow, kDarkBlue, kDarkMagenta, kDarkCyan, kLightGrey,
    kDarkGrey, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite,
};
