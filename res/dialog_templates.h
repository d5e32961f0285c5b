// SPDX-License-Identifier: MIT
// The program's dialog templates.
#pragma once

#include "platform/resources/dialog_template.h"

// "SEARCH": the modeless episode window.
const DialogTemplate& SearchTemplate();
// 107: the modal Tip of the Day dialog.
const DialogTemplate& TipOfDayTemplate();
// 100: the About box.
const DialogTemplate& AboutBoxTemplate();
// 101: the maker's other programs.
const DialogTemplate& OtherProgramsTemplate();
// 100: the About box.
const DialogTemplate& AboutBoxTemplate();
// 101: the maker's other programs.
const DialogTemplate& OtherProgramsTemplate();
