// SPDX-License-Identifier: MIT
// What a screen reader finds in the program's menus and dialogs: menu items named by their
// labels alone with their shortcuts as shortcuts, static texts as they show, and each
// value of a dialog read after its caption, which labels it.
#pragma once

// Installs the program's accessibility for menu items, static texts and dialogs; once.
void InstallAccessibleFactories();
