// SPDX-License-Identifier: MIT
// The main window of another program on this X display, found by its process id: brought
// up as a taskbar brings a window up, placed, and asked to close as its close box asks.
#pragma once

#include <QRect>
#include <QtGlobal>

class CProgramWindow
{
public:
    // False where there is no X display to look at (then nothing here can be known).
    static bool CanTell();

    // The top-level window of process pid that is not a dialog: mapped, or one that a
    // window manager keeps minimised. Null when it has none.
    static CProgramWindow Find(qint64 pid);

    bool IsNull() const { return m_window == 0; }
    // On the screen, not minimised or withdrawn.
    bool IsShown() const;
    // Restored when minimised, raised over the other windows and given the focus.
    void BringUp() const;
    // rect in the display's pixels.
    void Place(const QRect& rect) const;
    // As the window manager's close button does: the program closes in its own way.
    void RequestClose() const;

private:
    unsigned long m_window = 0;
};

// Where a help window opens the first time on a work area (in the display's pixels) for a
// browser whose own units take ratio of those pixels: most of it, and centred; on a work
// area narrow in the browser's units, nearly all of its width.
QRect FirstHelpWindowGeometry(const QRect& workArea, qreal ratio = 1.0);
