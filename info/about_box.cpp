// SPDX-License-Identifier: MIT
#include "about_box.h"

#include "dialog_templates.h"

// Passes the About template to CDialog and adds no behaviour itself.
CAboutBox::CAboutBox() : CDialog(AboutBoxTemplate())
{
}

CAboutBox::~CAboutBox() = default;
