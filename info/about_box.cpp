// SPDX-License-Identifier: MIT
#include "info/about_box.h"

#include "res/dialog_templates.h"

// Passes the About box's template to CDialog and adds no behaviour.
CAboutBox::CAboutBox() : CDialog(AboutBoxTemplate())
{
}

CAboutBox::~CAboutBox() = default;
