// SPDX-License-Identifier: MIT
#include "platform/desktop/program_window.h"

#include "platform/desktop/display_connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <set>
#include <tuple>
#include <vector>

namespace {

enum EAtom {
    kPid,
    kWmState,
    kClientList,
    kManagerCheck,
    kActiveWindow,
    kProtocols,
    kDeleteWindow,
    kAtomCount
};
constexpr std::array<const char*, kAtomCount> s_atomNames = {
    "_NET_WM_PID", "WM_STATE", "_NET_CLIENT_LIST", "_NET_SUPPORTING_WM_CHECK",
    "_NET_ACTIVE_WINDOW", "WM_PROTOCOLS", "WM_DELETE_WINDOW"};

constexpr uint32_t kIconicState = 3;

// The first 32-bit value of a property, or false when the window has none.
bool FirstValue(const void* pReply, uint32_t& value)
{
    const auto* reply = static_cast<const xcb_get_property_reply_t*>(pReply);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply) < 4)
        return false;
    std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
    return true;
}

bool HasProperty(const void* pReply)
{
    const auto* reply = static_cast<const xcb_get_property_reply_t*>(pReply);
    return reply && reply->type != XCB_NONE;
}

struct Candidate
{
    xcb_window_t window = 0;
    bool bViewable = false;
    bool bIconic = false;
    long area = 0;
};

// One look at the display's windows: the windows looked at, and the best found so far.
struct Scan
{
    int nOutstanding = 0;   // replies still to come
    std::set<xcb_window_t> looked;
    Candidate best;
};

// What one window has told of itself.
struct Probe
{
    xcb_window_t window = 0;
    int nLeft = 0;          // its replies still to come
    bool bOwned = false;    // it carries the process id looked for
    bool bOverride = false;
    bool bViewable = false;
    bool bTransient = false;
    bool bManaged = false;  // a window manager keeps its state
    bool bIconic = false;
    long area = 0;
    std::vector<xcb_window_t> children;
};

} // namespace

struct CProgramWindow::Impl
{
    Impl(CProgramWindow& owner, qint64 pid);
    xcb_connection_t* Connection() const { return m_display.Connection(); }
    void OnUp();
    void Watch();
    void OnEvent(const xcb_generic_event_t& event);
    void CheckDesktopManager();
    void StartScan();
    void Expect(const std::shared_ptr<Scan>& scan, unsigned int nSequence,
                std::function<void(void*)> onReply);
    void Look(const std::shared_ptr<Scan>& scan, xcb_window_t window, bool bDescend);
    void Judge(const std::shared_ptr<Scan>& scan, const Probe& probe);
    void EndScan(const Scan& scan);
    void SendClientMessage(xcb_window_t target, xcb_window_t about, EAtom type, uint32_t mask,
                           std::initializer_list<uint32_t> values);

    CProgramWindow& m_owner;
    const qint64 m_pid;
    std::array<xcb_atom_t, kAtomCount> m_atoms = {};
    xcb_window_t m_window = 0;
    bool m_bShown = false;
    bool m_bDesktopManager = false;
    bool m_bWatching = false;
    bool m_bScanning = false;
    bool m_bScanAgain = false;
    // Last, so that it goes first, with every call that its replies would make.
    CDisplayConnection m_display;
};

CProgramWindow::Impl::Impl(CProgramWindow& owner, qint64 pid)
    : m_owner(owner), m_pid(pid), m_display(CProgramWindow::DisplayName())
{
    m_display.m_onUp = [this] { OnUp(); };
    m_display.m_onEvent = [this](const xcb_generic_event_t& event) { OnEvent(event); };
}

void CProgramWindow::Impl::OnUp()
{
    auto pLeft = std::make_shared<int>(kAtomCount);
    for (int i = 0; i < kAtomCount; ++i) {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(
            Connection(), 0, uint16_t(std::strlen(s_atomNames[i])), s_atomNames[i]);
        m_display.OnReply(cookie.sequence, [this, i, pLeft](void* reply) {
            if (reply)
                m_atoms[i] = static_cast<xcb_intern_atom_reply_t*>(reply)->atom;
            if (--*pLeft == 0)
                Watch();
        });
    }
    m_display.Flush();
}

void CProgramWindow::Impl::Watch()
{
    // The root tells of every window that comes, goes or is reparented into a manager's
    // frame, and of the managers' list of the windows they manage.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(Connection(), m_display.Root(), XCB_CW_EVENT_MASK, &mask);
    m_bWatching = true;
    CheckDesktopManager();
    StartScan();
}

void CProgramWindow::Impl::OnEvent(const xcb_generic_event_t& event)
{
    switch (event.response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
        // Menus and tooltips are never a program's main window.
        if (!reinterpret_cast<const xcb_map_notify_event_t&>(event).override_redirect)
            StartScan();
        break;
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY:
    case XCB_REPARENT_NOTIFY:
        StartScan();
        break;
    case XCB_PROPERTY_NOTIFY: {
        const xcb_atom_t atom = reinterpret_cast<const xcb_property_notify_event_t&>(event).atom;
        if (atom == m_atoms[kClientList])
            StartScan();
        else if (atom == m_atoms[kManagerCheck])
            CheckDesktopManager();
        break;
    }
    default:
        break;
    }
}

// Whether a window manager that follows the desktop conventions is running.
void CProgramWindow::Impl::CheckDesktopManager()
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        Connection(), 0, m_display.Root(), m_atoms[kManagerCheck], XCB_ATOM_WINDOW, 0, 1);
    m_display.OnReply(cookie.sequence, [this](void* reply) {
        uint32_t manager = 0;
        if (!FirstValue(reply, manager)) {
            m_bDesktopManager = false;
            return;
        }
        const xcb_get_property_cookie_t own = xcb_get_property(
            Connection(), 0, manager, m_atoms[kManagerCheck], XCB_ATOM_WINDOW, 0, 1);
        m_display.OnReply(own.sequence, [this, manager](void* ownReply) {
            uint32_t self = 0;
            m_bDesktopManager = FirstValue(ownReply, self) && self == manager;
        });
        m_display.Flush();
    });
    m_display.Flush();
}

// Looks at the windows that managers list and at the root's windows with the windows
// inside them (a manager's frames), as one batch of requests whose replies come as they
// come; one look at a time, and one more when something changed meanwhile.
void CProgramWindow::Impl::StartScan()
{
    if (!m_bWatching)
        return;
    if (m_bScanning) {
        m_bScanAgain = true;
        return;
    }
    m_bScanning = true;
    m_bScanAgain = false;
    const auto scan = std::make_shared<Scan>();
    const xcb_window_t root = m_display.Root();
    Expect(scan, xcb_query_tree(Connection(), root).sequence, [this, scan](void* reply) {
        if (!reply)
            return;
        auto* tree = static_cast<xcb_query_tree_reply_t*>(reply);
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            Look(scan, children[i], true);
    });
    const xcb_get_property_cookie_t list = xcb_get_property(
        Connection(), 0, root, m_atoms[kClientList], XCB_ATOM_WINDOW, 0, 4096);
    Expect(scan, list.sequence, [this, scan](void* reply) {
        auto* property = static_cast<xcb_get_property_reply_t*>(reply);
        if (!property || property->format != 32)
            return;
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(property));
        for (int i = 0; i < xcb_get_property_value_length(property) / 4; ++i)
            Look(scan, windows[i], false);
    });
    m_display.Flush();
}

void CProgramWindow::Impl::Expect(const std::shared_ptr<Scan>& scan, unsigned int nSequence,
                                  std::function<void(void*)> onReply)
{
    ++scan->nOutstanding;
    m_display.OnReply(nSequence, [this, scan, onReply = std::move(onReply)](void* reply) {
        onReply(reply);
        m_display.Flush();
        if (--scan->nOutstanding == 0)
            EndScan(*scan);
    });
}

void CProgramWindow::Impl::Look(const std::shared_ptr<Scan>& scan, xcb_window_t window,
                                bool bDescend)
{
    if (!scan->looked.insert(window).second)
        return;
    const auto probe = std::make_shared<Probe>();
    probe->window = window;
    probe->nLeft = bDescend ? 6 : 5;
    const auto told = [this, scan, probe](auto fill) {
        return [this, scan, probe, fill](void* reply) {
            fill(reply);
            if (--probe->nLeft == 0)
                Judge(scan, *probe);
        };
    };
    xcb_connection_t* c = Connection();
    Expect(scan, xcb_get_property(c, 0, window, m_atoms[kPid], XCB_ATOM_CARDINAL, 0, 1).sequence,
           told([this, probe](void* reply) {
               uint32_t owner = 0;
               probe->bOwned = FirstValue(reply, owner) && qint64(owner) == m_pid;
           }));
    Expect(scan, xcb_get_window_attributes(c, window).sequence, told([probe](void* reply) {
               if (auto* attributes = static_cast<xcb_get_window_attributes_reply_t*>(reply)) {
                   probe->bOverride = attributes->override_redirect;
                   probe->bViewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
               }
           }));
    Expect(scan, xcb_get_geometry(c, window).sequence, told([probe](void* reply) {
               if (auto* geometry = static_cast<xcb_get_geometry_reply_t*>(reply))
                   probe->area = long(geometry->width) * geometry->height;
           }));
    Expect(scan,
           xcb_get_property(c, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1)
               .sequence,
           told([probe](void* reply) { probe->bTransient = HasProperty(reply); }));
    Expect(scan,
           xcb_get_property(c, 0, window, m_atoms[kWmState], m_atoms[kWmState], 0, 2).sequence,
           told([probe](void* reply) {
               uint32_t state = 0;
               probe->bManaged = HasProperty(reply);
               probe->bIconic = FirstValue(reply, state) && state == kIconicState;
           }));
    if (bDescend) {
        Expect(scan, xcb_query_tree(c, window).sequence, told([probe](void* reply) {
                   if (auto* tree = static_cast<xcb_query_tree_reply_t*>(reply)) {
                       const xcb_window_t* children = xcb_query_tree_children(tree);
                       probe->children.assign(
                           children, children + xcb_query_tree_children_length(tree));
                   }
               }));
    }
}

void CProgramWindow::Impl::Judge(const std::shared_ptr<Scan>& scan, const Probe& probe)
{
    if (!probe.bOwned) {
        for (const xcb_window_t child : probe.children)
            Look(scan, child, false);
        return;
    }
    // The toolkit's unmapped helper windows carry the id too: only a window on the screen
    // or one that a manager holds minimised is the program's window.
    if (probe.bOverride || probe.bTransient || !(probe.bViewable || probe.bManaged))
        return;
    Candidate& best = scan->best;
    if (std::tie(probe.bViewable, probe.area) > std::tie(best.bViewable, best.area))
        best = {probe.window, probe.bViewable, probe.bIconic, probe.area};
}

void CProgramWindow::Impl::EndScan(const Scan& scan)
{
    m_bScanning = false;
    const bool bShown = scan.best.window && scan.best.bViewable && !scan.best.bIconic;
    const bool bChanged = scan.best.window != m_window || bShown != m_bShown;
    m_window = scan.best.window;
    m_bShown = bShown;
    if (m_bScanAgain)
        StartScan();
    if (bChanged && m_owner.m_onChange)
        m_owner.m_onChange();
}

void CProgramWindow::Impl::SendClientMessage(xcb_window_t target, xcb_window_t about,
                                             EAtom type, uint32_t mask,
                                             std::initializer_list<uint32_t> values)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = about;
    event.type = m_atoms[type];
    std::copy(values.begin(), values.end(), event.data.data32);
    xcb_send_event(Connection(), 0, target, mask, reinterpret_cast<const char*>(&event));
}

QByteArray CProgramWindow::DisplayName()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    return display ? QByteArray(DisplayString(display)) : QByteArray();
}

CProgramWindow::CProgramWindow(qint64 pid) : m_pImpl(std::make_unique<Impl>(*this, pid))
{
}

CProgramWindow::~CProgramWindow() = default;

bool CProgramWindow::IsWatching() const
{
    return m_pImpl->m_bWatching;
}

bool CProgramWindow::IsNull() const
{
    return m_pImpl->m_window == 0;
}

bool CProgramWindow::IsShown() const
{
    return m_pImpl->m_bShown;
}

void CProgramWindow::BringUp() const
{
    Impl& d = *m_pImpl;
    if (!d.m_bWatching || !d.m_window)
        return;
    if (d.m_bDesktopManager) {
        // As a taskbar asks: the user wants this window, so no focus-stealing rule holds
        // it back; the manager restores it from minimised and raises it.
        constexpr uint32_t kFromPager = 2;
        d.SendClientMessage(d.m_display.Root(), d.m_window, kActiveWindow,
                            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT
                                | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                            {kFromPager, XCB_CURRENT_TIME, 0});
    } else {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(d.Connection(), d.m_window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_map_window(d.Connection(), d.m_window);
        xcb_set_input_focus(d.Connection(), XCB_INPUT_FOCUS_PARENT, d.m_window,
                            XCB_CURRENT_TIME);
    }
    d.m_display.Flush();
}

void CProgramWindow::RequestClose() const
{
    Impl& d = *m_pImpl;
    if (!d.m_bWatching || !d.m_window)
        return;
    d.SendClientMessage(d.m_window, d.m_window, kProtocols, XCB_EVENT_MASK_NO_EVENT,
                        {d.m_atoms[kDeleteWindow], XCB_CURRENT_TIME});
    d.m_display.Flush();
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
