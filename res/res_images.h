// SPDX-License-Identifier: MIT
// The program's bitmaps and icons by number, drawn from pixel sources kept as text.
#pragma once

#include "platform/kernel/resource_images.h"

// The bitmap with this number (103, the splash picture; 106, the tip's picture), or a null
// image when there is none or it cannot be made.
QImage LoadResBitmap(UINT nBitmapID);

// Icon 128 (the program), 129 (the maker), 130 (the further product) or 135 (the family of
// guides), 32 x 32 pixels in 16 colours: an 8-bit indexed image whose colour table is the
// standard palette followed by one transparent entry, the icon's mask. A null image for
// any other number.
QImage LoadIconImage(UINT nIconID);

// The same icon with whole-pixel enlargements for every device pixel ratio up to 4, so it
// is never blurred; an empty icon for an unknown number.
QIcon LoadResIcon(UINT nIconID);
