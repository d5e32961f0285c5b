// SPDX-License-Identifier: MIT
#include "program_resources.h"

#include "program_tables.h"
#include "res_images.h"
#include "toolbar_images.h"

namespace {

// Connects the platform to this program's resources by forwarding its icon requests to the
// program's drawing functions and registering that object together with the tables.
class CProgramImages final : public CResourceImages
{
public:
    QImage IconImage(UINT nIconID) const override { return LoadIconImage(nIconID); }

    QIcon ToolbarButtonIcon(const char* pszName, const QPalette& palette) const override
    {
        return ::ToolbarButtonIcon(pszName, palette);
    }
};

} // namespace

void UseProgramResources()
{
    // The platform is given this object's address, so it must outlive the call.
    static const CProgramImages s_images;
    AfxSetResourceTables(&ProgramTables());
    AfxSetResourceImages(&s_images);
}
