// SPDX-License-Identifier: MIT
// The About box: the program's icon and the maker's emblem beside the program's name,
// version and rights notice.
#pragma once

#include "platform/dialogs/dialog.h"

class CAboutBox : public CDialog
{
    Q_OBJECT

public:
    // Owned, when it runs, by the program's most recently active window.
    CAboutBox();
    ~CAboutBox() override;
};
