// SPDX-License-Identifier: MIT
// The toolbar's 16 x 15 button pictures, named by the toolbar table.
#pragma once

#include "platform/kernel/resource_images.h"

// The picture named in the toolbar table (letters such as "EXIT", or an arrow shape:
// "<|||", "|||>", "=v", "^="); a null image for an unknown name.
QImage ToolbarButtonImage(const char* pszName);

// The same picture in the desktop's colours, as the system's toolbars map them: the button
// face becomes the palette's button colour and the black ink its button text. It is drawn
// at the exact device pixel ratio, each picture pixel enlarged to whole device pixels.
QIcon ToolbarButtonIcon(const char* pszName, const QPalette& palette);
