// SPDX-License-Identifier: MIT
// What the program does when help that WinHelp had accepted fails: an engine reports it,
// and the handler runs from the event loop, never inside the engine's own calls.
#pragma once

#include <functional>

void SetHelpFailureHandler(std::function<void()> onFailure);
void ReportHelpFailure();
