// SPDX-License-Identifier: MIT
#include "info/other_programs_dlg.h"

#include "res/dialog_templates.h"

// Only picks the template; CDialog supplies whatever behaviour the box has.
COtherProgramsDlg::COtherProgramsDlg() : CDialog(OtherProgramsTemplate())
{
}

COtherProgramsDlg::~COtherProgramsDlg() = default;
