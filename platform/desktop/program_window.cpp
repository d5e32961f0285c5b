// SPDX-License-Identifier: MIT
#include "platform/desktop/program_window.h"

#include "platform/desktop/window_manager_hints.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <tuple>

namespace {

Display* XDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
    return x11 ? x11->display() : nullptr;
}

// Another program's windows can go at any moment; an error about one that has gone must
// not end this program, as Xlib's own handler would.
class CIgnoreXErrors
{
public:
    explicit CIgnoreXErrors(Display* display)
        : m_display(display), m_previous(XSetErrorHandler([](Display*, XErrorEvent*) {
              return 0;
          }))
    {
    }
    ~CIgnoreXErrors()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    CIgnoreXErrors(const CIgnoreXErrors&) = delete;
    CIgnoreXErrors& operator=(const CIgnoreXErrors&) = delete;

private:
    Display* m_display;
    XErrorHandler m_previous;
};

Atom Intern(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// The first 32-bit value of a property, or false when the window has none.
bool ReadCardinal(Display* display, Window w, Atom property, Atom type, unsigned long& value)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool bFound = false;
    if (XGetWindowProperty(display, w, property, 0, 1, False, type, &actual, &format, &count,
                           &after, &data) == Success && data) {
        if (format == 32 && count >= 1) {
            value = *reinterpret_cast<unsigned long*>(data);
            bFound = true;
        }
        XFree(data);
    }
    return bFound;
}

bool HasProperty(Display* display, Window w, Atom property)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool bOk = XGetWindowProperty(display, w, property, 0, 1, False, AnyPropertyType,
                                        &actual, &format, &count, &after, &data) == Success;
    if (data)
        XFree(data);
    return bOk && actual != None;
}

// Iconic under a window manager: still managed, not on the screen.
bool IsIconic(Display* display, Window w)
{
    const Atom wmState = Intern(display, "WM_STATE");
    unsigned long state = 0;
    return ReadCardinal(display, w, wmState, wmState, state) && state == IconicState;
}

struct Candidate
{
    Window window = 0;
    bool bShown = false;
    long area = 0;
};

// Looks at w and, down to depth, the windows inside it (a window manager's frames).
void Collect(Display* display, Window w, qint64 pid, int depth, Candidate& best)
{
    unsigned long owner = 0;
    if (ReadCardinal(display, w, Intern(display, "_NET_WM_PID"), XA_CARDINAL, owner)
        && static_cast<qint64>(owner) == pid) {
        XWindowAttributes attributes;
        Window transientFor = 0;
        if (XGetWindowAttributes(display, w, &attributes) && !attributes.override_redirect
            && !XGetTransientForHint(display, w, &transientFor)) {
            const bool bShown = attributes.map_state == IsViewable;
            // The toolkit's unmapped helper windows carry the id too: only a window on
            // the screen or one a manager holds minimised is the program's window.
            const bool bManaged = HasProperty(display, w, Intern(display, "WM_STATE"));
            const long area = long(attributes.width) * attributes.height;
            if ((bShown || bManaged)
                && std::tie(bShown, area) > std::tie(best.bShown, best.area))
                best = {w, bShown, area};
        }
        return;
    }
    if (depth == 0)
        return;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int nChildren = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &nChildren))
        return;
    for (unsigned int i = 0; i < nChildren; ++i)
        Collect(display, children[i], pid, depth - 1, best);
    if (children)
        XFree(children);
}

void SendClientMessage(Display* display, Window target, Window about, Atom type, long mask,
                       std::initializer_list<long> values)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    int i = 0;
    for (const long value : values)
        event.xclient.data.l[i++] = value;
    XSendEvent(display, target, False, mask, &event);
}

} // namespace

bool CProgramWindow::CanTell()
{
    return XDisplay() != nullptr;
}

CProgramWindow CProgramWindow::Find(qint64 pid)
{
    CProgramWindow found;
    Display* display = XDisplay();
    if (!display || pid <= 0)
        return found;
    const CIgnoreXErrors guard(display);
    Candidate best;
    Collect(display, DefaultRootWindow(display), pid, 2, best);
    found.m_window = best.window;
    return found;
}

bool CProgramWindow::IsShown() const
{
    Display* display = XDisplay();
    if (!display || !m_window)
        return false;
    const CIgnoreXErrors guard(display);
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, m_window, &attributes)
           && attributes.map_state == IsViewable && !IsIconic(display, m_window);
}

void CProgramWindow::BringUp() const
{
    Display* display = XDisplay();
    if (!display || !m_window)
        return;
    const CIgnoreXErrors guard(display);
    if (HasWindowManager()) {
        // As a taskbar asks: the user wants this window, so no focus-stealing rule holds
        // it back; the manager restores it from minimised and raises it.
        constexpr long kFromPager = 2;
        SendClientMessage(display, DefaultRootWindow(display), m_window,
                          Intern(display, "_NET_ACTIVE_WINDOW"),
                          SubstructureRedirectMask | SubstructureNotifyMask,
                          {kFromPager, CurrentTime, 0});
    } else {
        XMapRaised(display, m_window);
        XSetInputFocus(display, m_window, RevertToParent, CurrentTime);
    }
    XFlush(display);
}

void CProgramWindow::Place(const QRect& rect) const
{
    Display* display = XDisplay();
    if (!display || !m_window || rect.isEmpty())
        return;
    const CIgnoreXErrors guard(display);
    XMoveResizeWindow(display, m_window, rect.x(), rect.y(), unsigned(rect.width()),
                      unsigned(rect.height()));
    XFlush(display);
}

void CProgramWindow::RequestClose() const
{
    Display* display = XDisplay();
    if (!display || !m_window)
        return;
    const CIgnoreXErrors guard(display);
    SendClientMessage(display, m_window, m_window, Intern(display, "WM_PROTOCOLS"), NoEventMask,
                      {long(Intern(display, "WM_DELETE_WINDOW")), CurrentTime});
    XFlush(display);
}

QRect FirstHelpWindowGeometry(const QRect& workArea, qreal ratio)
{
    // Three quarters of the work area reads well from a small laptop screen up; beyond
    // 1280 x 960 of the browser's units a line of text grows longer than is comfortable to
    // read. Narrower than 1024 units, three quarters leave the topic beside the browser's
    // side panes too little: the window takes all of the width there that a window
    // manager's frame leaves.
    const bool bNarrow = workArea.width() < 1024 * ratio;
    const int width = bNarrow ? workArea.width() * 15 / 16
                              : std::min(workArea.width() * 3 / 4, qRound(1280 * ratio));
    const int height = std::min(workArea.height() * (bNarrow ? 7 : 6) / 8, qRound(960 * ratio));
    QRect rect(0, 0, width, height);
    rect.moveCenter(workArea.center());
    return rect;
}
