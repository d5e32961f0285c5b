// SPDX-License-Identifier: MIT
// The maker's other programs: its family of episode guides and a further product.
#pragma once

#include "platform/dialogs/dialog.h"

class COtherProgramsDlg : public CDialog
{
    Q_OBJECT

public:
    // Owned, when it runs, by the program's most recently active window.
    COtherProgramsDlg();
    ~COtherProgramsDlg() override;
};
