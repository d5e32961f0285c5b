// SPDX-License-Identifier: MIT
// The toolbar's 16 x 15 button pictures, named by the toolbar table; the program's
// resources draw them.
#pragma once

#include <QIcon>
#include <QImage>

inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;

// The picture named in the toolbar table (letters such as "EXIT", or an arrow shape:
// "<|||", "|||>", "=v", "^="); a null image for an unknown name.
QImage ToolbarButtonImage(const char* pszName);

// The same picture with sharp pixels at every device pixel ratio.
QIcon ToolbarButtonIcon(const char* pszName);
