// SPDX-License-Identifier: MIT
// What the program tells a window manager about its windows beyond what the toolkit says:
// which functions a dialog offers, and where an owned window stands in the stacking order.
// On a window system without these notions (Wayland) each does nothing.
#pragma once

#include <QRect>

#include <optional>

class QScreen;
class QWidget;

// The window manager offers to move the window and, with bClose, to close it: no
// minimise, maximise or resize. Call once the window exists and before it shows.
void DeclareMoveAndCloseOnly(QWidget& window, bool bClose = true);

// The window manager draws no frame around the window, no title bar, no border: said in
// the Motif hints too, which some managers read where they know no splash windows. Call
// once the window exists and before it shows.
void DeclareNoDecorations(QWidget& window);

// Restacks window directly above owner, a shown top-level window, rather than above
// everything: a window that stands over the owner already stays over both. A window
// manager that took the window on before the owner existed for it learns the owner too.
void StackAboveOwner(QWidget& window, QWidget& owner);

// True on a window system where a program places and stacks its windows itself (X11).
bool CanPlaceWindows();

// False on an X display where no window manager that follows the desktop conventions runs,
// which leaves giving the keyboard, raising and closing windows to the program; true
// elsewhere (a Wayland compositor manages every window).
bool HasWindowManager();

// The window's frame where the window system has it now, borders included, in the
// toolkit's pixels; nothing where it does not say (no X11, a window not shown). The
// toolkit's own record may lag: a manager that frames a window and moves the frame tells
// the window only after, with a message the toolkit may not have read yet. A manager that
// declares no frame extents is taken at its frame window's word, shadow and all.
std::optional<QRect> FrameOnScreenNow(const QWidget& window);

// The room to leave beside a new main window on this screen, in the toolkit's pixels, for
// what the desktop does not declare: a usual frame (title bar, borders and shadow) where
// the window manager says nothing of its frames' size, and a usual panel where it
// publishes no work area. Nothing where windows are not placed by the program (Wayland),
// nor where no window manager runs.
QSize UndeclaredRoom(const QScreen& screen);
