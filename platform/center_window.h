// SPDX-License-Identifier: MIT
// Centring a window as the system does: over its owner when the owner shows, otherwise
// over the work area (the screen less its panels), then moved to lie inside the work
// area where it fits.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top left of a window of this size centred over `over` and kept inside `work`;
// where the work area is narrower or lower than the window, the window's left or top
// edge is at the work area's.
QPoint CenteredPosition(QSize size, const QRect& over, const QRect& work);

// Moves the window so: over pOwner when it is visible and not minimised.
void CenterWindow(QWidget& window, const QWidget* pOwner);
