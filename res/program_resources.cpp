// SPDX-License-Identifier: MIT
#include "res/program_resources.h"

#include "res/program_tables.h"
#include "res/res_images.h"
#include "res/toolbar_images.h"

namespace {

// Adapts the free picture functions to the platform's image interface and registers that adapter
// together with the tables.
class CProgramImages final : public CResourceImages
{
public:
    QImage IconImage(UINT nIconID) const override { return LoadIconImage(nIconID); }

    QIcon ToolbarButtonIcon(const char* pszName, const QPalette& palette) const override
    {
        // Without the leading colons the name would find this method itself and never reach the
        // free function.
        return ::ToolbarButtonIcon(pszName, palette);
    }
};

} // namespace

void UseProgramResources()
{
    // Static because the platform is handed its address.
    static const CProgramImages s_images;
    AfxSetResourceTables(&ProgramTables());
    AfxSetResourceImages(&s_images);
}
