// SPDX-License-Identifier: MIT
#include "platform/kernel/resource_images.h"

namespace {

// Keeps a borrowed pointer to the program's pictures and, while it is null, answers with a base
// object whose lookups all come back empty.
const CResourceImages s_noImages;
const CResourceImages* s_pImages = nullptr;

} // namespace

QImage CResourceImages::IconImage(UINT) const
{
    return {};
}

QIcon CResourceImages::ToolbarButtonIcon(const char*, const QPalette&) const
{
    return {};
}

void AfxSetResourceImages(const CResourceImages* pImages)
{
    s_pImages = pImages;
}

const CResourceImages& AfxGetResourceImages()
{
    return s_pImages ? *s_pImages : s_noImages;
}
