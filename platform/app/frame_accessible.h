// SPDX-License-Identifier: MIT
// What a screen reader finds in a frame: its page, named by the frame's document; the
// status bar's panes, named by their texts; the toolbar's separators; and the splash, a
// window of its own.
#pragma once

// Installs it; once, before the frame's bars are made.
void InstallFrameAccessibility();
