// SPDX-License-Identifier: MIT
// What a screen reader finds in the program's menus and dialogs: menu items named by their
// labels alone with their shortcuts as shortcuts; static texts as they show, each value of
// a dialog read after its caption, which labels it, icons named by the texts beside them,
// and the rest of a dialog's texts told as its description.
#pragma once

class QWidget;

// Installs it; once, before the first menu or dialog is made.
void InstallAccessibleFactories();

// A static text whose changes a screen reader speaks, away from the control that has the
// keyboard: a notification, spoken as it shows and each time AnnounceLiveText shows it
// anew. Marked before its window shows: a screen reader keeps what it has read of a role.
void MarkAsLiveText(QWidget& text);
void AnnounceLiveText(QWidget& text);
