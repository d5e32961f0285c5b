// SPDX-License-Identifier: MIT
// What a screen reader finds in a frame: its page, named by the frame's document; the
// status bar's panes, named by their texts; the toolbar's separators; and the splash, a
// window of its own.
#pragma once

// Installs it, once however often it is called; before the frame and its bars are made.
void InstallFrameAccessibility();
