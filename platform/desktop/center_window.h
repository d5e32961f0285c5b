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

// The size and place of a frame that fit the work area: no larger than it (nor smaller
// than minimum), moved in where it runs past an edge.
QRect FitIntoWorkArea(const QRect& frame, QSize minimum, const QRect& work);

// Once the window system shows the window, with whatever frame a window manager gave it,
// it is made to fit the work area of its screen: a size chosen before the frame was
// known may not.
void KeepInsideWorkAreaOnceShown(QWidget& window);
