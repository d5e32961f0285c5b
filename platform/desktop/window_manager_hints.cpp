// SPDX-License-Identifier: MIT
#include "platform/desktop/window_manager_hints.h"

#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QtMath>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace {

Display* X11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The function and decoration bits of the Motif window manager hints.
constexpr unsigned long kMwmHintsFunctions = 1UL << 0;
constexpr unsigned long kMwmHintsDecorations = 1UL << 1;
constexpr unsigned long kMwmFuncMove = 1UL << 2;
constexpr unsigned long kMwmFuncClose = 1UL << 5;
constexpr unsigned long kMwmDecorBorder = 1UL << 1;
constexpr unsigned long kMwmDecorTitle = 1UL << 3;
constexpr unsigned long kMwmDecorMenu = 1UL << 4;

// A usual frame where the manager does not declare its own, in the display's pixels: a
// title bar and borders, and the shadow that some managers draw inside their frame
// windows (weston's takes 38 pixels on either side and below, 59 above). And a usual
// panel where the desktop publishes no work area, as weston's, above every window.
constexpr int kUsualFrameWidth = 80;
constexpr int kUsualFrameHeight = 100;
constexpr int kUsualPanelHeight = 32;

void WriteMotifHints(QWidget& window, unsigned long flags, unsigned long functions,
                     unsigned long decorations)
{
    Display* pDisplay = X11Display();
    if (!pDisplay || !window.isWindow())
        return;
    // flags, functions, decorations, input mode, status: longs, as Xlib takes 32-bit data.
    long hints[5] = {static_cast<long>(flags), static_cast<long>(functions),
                     static_cast<long>(decorations), 0, 0};
    const Atom atom = XInternAtom(pDisplay, "_MOTIF_WM_HINTS", False);
    XChangeProperty(pDisplay, static_cast<Window>(window.winId()), atom, atom, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(pDisplay);
}

// The 32-bit values of a window's property of this type, at most nMax of them; nothing
// where the window has no such property.
std::optional<std::vector<unsigned long>> ReadValues(Display* pDisplay, Window window,
                                                     const char* pszProperty, Atom type,
                                                     long nMax)
{
    Atom actual = None;
    int format = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    std::optional<std::vector<unsigned long>> values;
    if (XGetWindowProperty(pDisplay, window, XInternAtom(pDisplay, pszProperty, False), 0,
                           nMax, False, type, &actual, &format, &nItems, &nAfter, &pData)
            == Success
        && pData) {
        // Xlib hands 32-bit values over as longs.
        if (actual == type && format == 32) {
            const auto* pValues = reinterpret_cast<const unsigned long*>(pData);
            values.emplace(pValues, pValues + nItems);
        }
        XFree(pData);
    }
    return values;
}

// The window's parent: the root window, or the frame of a manager that reparents.
Window ParentOf(Display* pDisplay, Window window)
{
    Window root = None;
    Window parent = None;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    if (!XQueryTree(pDisplay, window, &root, &parent, &pChildren, &nChildren))
        return None;
    if (pChildren)
        XFree(pChildren);
    return parent;
}

// The window that a 32-bit WINDOW property of w names, or None.
Window WindowProperty(Display* pDisplay, Window w, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    Window value = None;
    if (XGetWindowProperty(pDisplay, w, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &nItems, &nAfter, &pData) == Success
        && pData) {
        if (type == XA_WINDOW && format == 32 && nItems == 1)
            value = static_cast<Window>(*reinterpret_cast<const unsigned long*>(pData));
        XFree(pData);
    }
    return value;
}

} // namespace

bool CanPlaceWindows()
{
    return X11Display() != nullptr;
}

bool HasWindowManager()
{
    Display* pDisplay = X11Display();
    if (!pDisplay)
        return true;
    // A running manager names its check window on the root window and on that window
    // itself; a name left behind by one that has gone names a window that is no more.
    const Atom check = XInternAtom(pDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window manager = WindowProperty(pDisplay, DefaultRootWindow(pDisplay), check);
    const bool bRunning =
        manager != None && WindowProperty(pDisplay, manager, check) == manager;
    XSync(pDisplay, False);
    XSetErrorHandler(previous);
    return bRunning;
}

void DeclareMoveAndCloseOnly(QWidget& window, bool bClose)
{
    WriteMotifHints(window, kMwmHintsFunctions | kMwmHintsDecorations,
                    kMwmFuncMove | (bClose ? kMwmFuncClose : 0),
                    kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu);
}

void DeclareNoDecorations(QWidget& window)
{
    WriteMotifHints(window, kMwmHintsDecorations, 0, 0);
}

void StackAboveOwner(QWidget& window, QWidget& owner)
{
    Display* pDisplay = X11Display();
    if (!pDisplay || !window.isWindow() || !owner.isWindow() || !window.isVisible())
        return;
    const auto xWindow = static_cast<Window>(window.winId());
    const auto xOwner = static_cast<Window>(owner.winId());
    // Written again, so a manager that read it while the owner was not yet its client
    // reads it now.
    XSetTransientForHint(pDisplay, xWindow, xOwner);
    const Window root = DefaultRootWindow(pDisplay);
    if (ParentOf(pDisplay, xWindow) == root && ParentOf(pDisplay, xOwner) == root) {
        // Siblings: the server restacks them, or hands the request to a manager that
        // does not frame its windows.
        XWindowChanges changes = {};
        changes.sibling = xOwner;
        changes.stack_mode = Above;
        XConfigureWindow(pDisplay, xWindow, CWSibling | CWStackMode, &changes);
    } else {
        // Framed by a manager: the request goes to it as the conventions between
        // clients and managers say, sent to the root window.
        XEvent event = {};
        event.xconfigurerequest.type = ConfigureRequest;
        event.xconfigurerequest.display = pDisplay;
        event.xconfigurerequest.parent = root;
        event.xconfigurerequest.window = xWindow;
        event.xconfigurerequest.above = xOwner;
        event.xconfigurerequest.detail = Above;
        event.xconfigurerequest.value_mask = CWSibling | CWStackMode;
        XSendEvent(pDisplay, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    }
    XFlush(pDisplay);
}

std::optional<QRect> FrameOnScreenNow(const QWidget& window)
{
    Display* pDisplay = X11Display();
    if (!pDisplay || !window.isWindow() || !window.isVisible() || !window.internalWinId())
        return std::nullopt;
    const auto xWindow = static_cast<Window>(window.internalWinId());
    int x = 0;
    int y = 0;
    Window child = None;
    XWindowAttributes attributes = {};
    if (!XTranslateCoordinates(pDisplay, xWindow, DefaultRootWindow(pDisplay), 0, 0, &x, &y,
                               &child)
        || !XGetWindowAttributes(pDisplay, xWindow, &attributes))
        return std::nullopt;
    // left, right, top, bottom, as the manager declares them
    long extents[4] = {};
    const auto declared =
        ReadValues(pDisplay, xWindow, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    const bool bDeclared = declared && declared->size() == 4;
    if (bDeclared)
        std::copy_n(declared->begin(), 4, extents);
    QRectF frame(x - extents[0], y - extents[2], attributes.width + extents[0] + extents[1],
                 attributes.height + extents[2] + extents[3]);
    if (!bDeclared) {
        // The manager's frame window, the one of the window's ancestors that stands on
        // the root window; the window itself where no manager framed it.
        const Window root = DefaultRootWindow(pDisplay);
        Window top = xWindow;
        for (Window parent = ParentOf(pDisplay, top); parent != None && parent != root;
             parent = ParentOf(pDisplay, top))
            top = parent;
        XWindowAttributes outer = {};
        if (top != xWindow && XGetWindowAttributes(pDisplay, top, &outer))
            frame = QRectF(outer.x, outer.y, outer.width, outer.height);
    }
    const qreal ratio = window.devicePixelRatioF();
    return QRectF(frame.topLeft() / ratio, frame.size() / ratio).toRect();
}

QSize UndeclaredRoom(const QScreen& screen)
{
    Display* pDisplay = X11Display();
    // With no manager there is no frame to leave room for.
    const auto supported =
        pDisplay ? ReadValues(pDisplay, DefaultRootWindow(pDisplay), "_NET_SUPPORTED", XA_ATOM,
                              4096)
                 : std::nullopt;
    if (!supported)
        return {0, 0};
    const auto lists = [&](const char* pszName) {
        return std::find(supported->begin(), supported->end(),
                         XInternAtom(pDisplay, pszName, False))
               != supported->end();
    };
    QSize room(0, 0);
    if (!lists("_NET_FRAME_EXTENTS"))
        room += QSize(kUsualFrameWidth, kUsualFrameHeight);
    if (!lists("_NET_WORKAREA"))
        room += QSize(0, kUsualPanelHeight);
    const qreal ratio = screen.devicePixelRatio();
    return {qCeil(room.width() / ratio), qCeil(room.height() / ratio)};
}
