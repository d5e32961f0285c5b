// SPDX-License-Identifier: MIT
// What a screen reader finds in the program's menus and dialogs: menu items named by their
// labels alone with their shortcuts as shortcuts, static texts as they show, and each
// value of a dialog read after its caption, which labels it.
#pragma once

class QWidget;

// Installs the program's accessibility for menu items, static texts and dialogs; once.
void InstallAccessibleFactories();

// Has a screen reader speak the new text of a static text, away from the control that has
// the keyboard: the text is a notification from then on, shown anew at each change.
void AnnounceLiveText(QWidget& text);
