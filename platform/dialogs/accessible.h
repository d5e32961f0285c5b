// SPDX-License-Identifier: MIT
// What a screen reader finds in the program's windows: menu items named by their labels
// alone with their shortcuts as shortcuts; static texts as they show, each value of a
// dialog read after its caption, which labels it, icons named by the texts beside them and
// the rest of a dialog's texts told as its description; the frame's page, named by its
// document, the status bar's panes and the toolbar's separators; the splash, a window.
#pragma once

class QWidget;

// Installs the program's accessibility; once, before the first window is made.
void InstallAccessibleFactories();

// A static text whose changes a screen reader speaks, away from the control that has the
// keyboard: a notification, spoken as it shows and each time AnnounceLiveText shows it
// anew. Marked before its window shows: a screen reader keeps what it has read of a role.
void MarkAsLiveText(QWidget& text);
void AnnounceLiveText(QWidget& text);
