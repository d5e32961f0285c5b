// SPDX-License-Identifier: MIT
#include "other_programs_dlg.h"

#include "dialog_templates.h"

// Hands its template to CDialog, adding no behaviour of its own.
COtherProgramsDlg::COtherProgramsDlg() : CDialog(OtherProgramsTemplate())
{
}

COtherProgramsDlg::~COtherProgramsDlg() = default;
