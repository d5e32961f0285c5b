// SPDX-License-Identifier: MIT
// The pictures that the platform reads from the program's resources: the icons of dialog
// icon controls and the toolbar's button pictures. The program hands its own in at start-up
// beside its tables (resource_tables.h); until then there are none.
#pragma once

#include "platform/commands/afx_types.h"

#include <QIcon>
#include <QImage>
#include <QPalette>

// An icon's size, and a toolbar button picture's.
inline constexpr int kIconSize = 32;
inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;

class CResourceImages
{
public:
    virtual ~CResourceImages() = default;

    // The icon with this number, kIconSize square; a null image when there is none.
    virtual QImage IconImage(UINT nIconID) const;
    // The toolbar picture named in the toolbar table, in the palette's colours; an empty
    // icon when there is none.
    virtual QIcon ToolbarButtonIcon(const char* pszName, const QPalette& palette) const;
};

// The pictures the platform reads from now on; null hands them back. They must outlive
// their use.
void AfxSetResourceImages(const CResourceImages* pImages);
// The pictures handed in, or none.
const CResourceImages& AfxGetResourceImages();
