// SPDX-License-Identifier: MIT
#include "platform/desktop/accessibility_guard.h"

#include "platform/bus/bus_probe.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QString>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr auto kBudget = std::chrono::milliseconds(250);

// The names under which the toolkit keeps its session bus and the accessibility bus: a
// connection made under one first is the one it uses.
constexpr char kSessionConnection[] = "qt_default_session_bus";
constexpr char kAccessibilityConnection[] = "a11y";

DbusCall StatusProperty(const char* pszName)
{
    return {"org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
            {"org.a11y.Status", pszName}};
}

const DbusCall s_getAddress{"org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", {}};
const DbusCall s_pingRegistry{"org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                              "org.freedesktop.DBus.Peer", "Ping", {}};

void HandFailedConnection(const char* pszName)
{
    QDBusConnection::connectToBus(QStringLiteral("unix:path=/dev/null"),
                                  QString::fromLatin1(pszName));
}

std::optional<DbusAddress> SessionBusAddress()
{
    if (const char* pszAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return ParseDbusAddress(pszAddress);
    // Where the bus library looks when the variable is not set.
    if (const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR"))
        return DbusAddress{std::string(pszRuntime) + "/bus"};
    return std::nullopt;
}

// The address that the X display's root window gives, which the bridge connects to
// whatever the session bus says.
std::string AddressOnDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
    Display* pDisplay = x11 ? x11->display() : nullptr;
    if (!pDisplay)
        return {};
    const Atom property = XInternAtom(pDisplay, "AT_SPI_BUS", True);
    if (property == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    std::string address;
    if (XGetWindowProperty(pDisplay, DefaultRootWindow(pDisplay), property, 0, 1024, False,
                           XA_STRING, &type, &format, &nItems, &nAfter, &pData) == Success
        && type == XA_STRING && format == 8 && pData)
        address.assign(reinterpret_cast<const char*>(pData), nItems);
    if (pData)
        XFree(pData);
    return address;
}

// What the bridge asks the session bus: whether a screen reader wants the program's
// windows, and where the accessibility bus is. False when something did not answer.
bool AskSessionBus(CBusProbe::Deadline deadline, bool& rbEnabled,
                   std::vector<std::string>& addresses)
{
    const std::optional<DbusAddress> address = SessionBusAddress();
    CBusProbe bus;
    if (!address || !bus.Open(*address, deadline))
        return !bus.TimedOut();
    if (!rbEnabled) {
        for (const char* pszStatus : {"ScreenReaderEnabled", "IsEnabled"}) {
            const std::optional<DbusReply> reply = bus.Call(StatusProperty(pszStatus), deadline);
            if (!reply)
                return !bus.TimedOut();
            if (reply->bFirst.value_or(false)) {
                rbEnabled = true;
                break;
            }
        }
    }
    if (rbEnabled) {
        const std::optional<DbusReply> reply = bus.Call(s_getAddress, deadline);
        if (reply && reply->strFirst)
            addresses.push_back(*reply->strFirst);
    }
    return true;
}

// What the bridge asks the accessibility bus: to let it in, and its registry to take the
// program. False when something did not answer.
bool AskAccessibilityBus(const std::string& address, CBusProbe::Deadline deadline)
{
    const std::optional<DbusAddress> parsed = ParseDbusAddress(address);
    CBusProbe bus;
    if (!parsed || !bus.Open(*parsed, deadline))
        return !bus.TimedOut();
    return bus.Call(s_pingRegistry, deadline) || !bus.TimedOut();
}

} // namespace

void KeepAccessibilityFromStalling()
{
    const CBusProbe::Deadline deadline = std::chrono::steady_clock::now() + kBudget;
    bool bEnabled = qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    std::vector<std::string> addresses;
    if (!AskSessionBus(deadline, bEnabled, addresses))
        HandFailedConnection(kSessionConnection);
    if (const std::string address = AddressOnDisplay(); !address.empty()) {
        bEnabled = true;
        addresses.push_back(address);
    }
    if (!bEnabled)
        return;
    for (const std::string& address : addresses) {
        if (!AskAccessibilityBus(address, deadline)) {
            HandFailedConnection(kAccessibilityConnection);
            return;
        }
    }
}
