// SPDX-License-Identifier: MIT
// The program's pictures, drawn from pixel maps kept as text in the source.
#pragma once

#include <QImage>

// Bitmap 106, the Tip of the Day's lightbulb: 73 x 65 pixels, 8 bits a pixel, on a
// near-white background.
QImage TipPicture();
