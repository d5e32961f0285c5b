// SPDX-License-Identifier: MIT
// The main window of another program on this program's X display, found by the program's
// process id and followed as the window system tells of windows coming and going, on a
// connection of its own: nothing here waits on the display. The window can be brought up
// as a taskbar brings a window up, and asked to close as its close box asks.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QtGlobal>

#include <functional>
#include <memory>

class CProgramWindow
{
public:
    // The X display this program runs on, as DISPLAY names it; empty where it runs on
    // none, and then nothing here can be known.
    static QByteArray DisplayName();
    static bool CanTell() { return !DisplayName().isEmpty(); }

    // Follows the top-level window of process pid that is not a dialog: mapped, or one
    // that a window manager keeps minimised.
    explicit CProgramWindow(qint64 pid);
    ~CProgramWindow();
    CProgramWindow(const CProgramWindow&) = delete;
    CProgramWindow& operator=(const CProgramWindow&) = delete;

    // Following the display's windows: not while the connection is being made, nor ever
    // when the display does not answer.
    bool IsWatching() const;
    // The program has no such window, as far as the display has told.
    bool IsNull() const;
    // On the screen, not minimised or withdrawn.
    bool IsShown() const;
    // Restored when minimised, raised over the other windows and given the focus.
    void BringUp() const;
    // As the window manager's close button does: the program closes in its own way.
    void RequestClose() const;

    // Called from the event loop when the window comes or goes, shows or hides.
    std::function<void()> m_onChange;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

// Where a help window opens the first time on a work area (in the display's pixels) for a
// browser whose own units take ratio of those pixels: most of it, and centred; on a work
// area narrow in the browser's units, nearly all of its width.
QRect FirstHelpWindowGeometry(const QRect& workArea, qreal ratio = 1.0);
