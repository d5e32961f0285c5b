// SPDX-License-Identifier: MIT
// A private accessibility bus for the programs a suite starts: a session bus of its own
// with the accessibility bus launcher on it. A Qt program started with Environment() then
// publishes its accessible tree there, and Tree() reads it: roles, names and states, which
// hold whatever the fonts, the theme, the window's size or its scroll position.
#pragma once

#include "testlib/wait_until.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <vector>

struct AccessibleNode
{
    QString role;   // "page tab", "tree item", ...
    QString name;
    QString description;
    quint64 states = 0;
    int parent = -1;   // index in the tree, -1 for the application
    QRect extents;     // on the screen; of frames, layered panes and scroll bars only
    QString path;      // the object's path on the bus
    QStringList labelledBy;    // the paths of the objects that label it

    // Bit numbers of the accessibility bus's state set.
    enum State { Focused = 12, Expanded = 10, Selected = 23, Showing = 25, Visible = 30 };
    bool Has(State state) const { return (states >> state) & 1; }
};

// The item under a frame of this name that is selected: the page the help browser shows
// (its open pages) or the entry of its contents tree.
inline QString SelectedIn(const std::vector<AccessibleNode>& tree, const QString& frame)
{
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].role != "tree item" || tree[i].name.isEmpty()
            || !tree[i].Has(AccessibleNode::Selected))
            continue;
        for (int up = tree[i].parent; up >= 0; up = tree[up].parent) {
            if (tree[up].role == "frame") {
                if (tree[up].name == frame)
                    return tree[i].name;
                break;
            }
        }
    }
    return {};
}

class AccessibilityBus
{
public:
    AccessibilityBus()
    {
        m_session.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!m_session.waitForReadyRead(kHangBoundMs))
            return;
        m_sessionAddress = QString::fromLatin1(m_session.readLine()).trimmed();
        // Kept off the display so that nothing of it outlives the suite there.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionAddress);
        env.remove("DISPLAY");
        m_launcher.setProcessEnvironment(env);
        m_launcher.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
        if (!m_launcher.waitForStarted(kHangBoundMs))
            return;
        const QDBusConnection session
            = QDBusConnection::connectToBus(m_sessionAddress, "fablor-test-session");
        const QDeadlineTimer deadline(kHangBoundMs);
        while (m_address.isEmpty() && !deadline.hasExpired()
               && m_launcher.state() == QProcess::Running) {
            // Asked of this launcher alone: the bus would start one of its own for the
            // name until this one has it.
            QDBusMessage question = QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
            question.setAutoStartService(false);
            const QDBusMessage reply = session.call(question);
            if (reply.type() == QDBusMessage::ReplyMessage)
                m_address = reply.arguments().value(0).toString();
            else
                QTest::qWait(50);
        }
        QDBusConnection::disconnectFromBus("fablor-test-session");
        if (!m_address.isEmpty())
            m_bus = QDBusConnection::connectToBus(m_address, "fablor-test-a11y");
    }

    ~AccessibilityBus()
    {
        QDBusConnection::disconnectFromBus("fablor-test-a11y");
        for (QProcess* process : {&m_launcher, &m_session}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished();
        }
    }

    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    bool IsUp() const { return m_bus.isConnected(); }

    QString SessionAddress() const { return m_sessionAddress; }
    qint64 SessionPid() const { return m_session.processId(); }
    qint64 LauncherPid() const { return m_launcher.processId(); }
    // The accessibility bus's own process, which the launcher starts.
    qint64 BusPid() const
    {
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
            QFile stat("/proc/" + entry + "/stat");
            if (entry.toLongLong() == 0 || !stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) state ppid ...": the name may hold blanks, the rest does not.
            const QString line = QString::fromLatin1(stat.readAll());
            const QStringList rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (line.contains("(dbus-daemon)") && rest.value(1).toLongLong() == LauncherPid())
                return entry.toLongLong();
        }
        return 0;
    }
    // The registry, started if it is not running yet; 0 when it does not come.
    qint64 RegistryPid() const
    {
        const QString registry = QStringLiteral("org.a11y.atspi.Registry");
        m_bus.call(QDBusMessage::createMethodCall(registry, "/org/a11y/atspi/registry",
                                                  "org.freedesktop.DBus.Peer", "Ping"),
                   QDBus::Block, 10000);
        return m_bus.interface()->servicePid(registry).value();
    }

    // As a screen reader does when it starts: programs started after this publish their
    // windows. False when the launcher did not take it.
    bool AnnounceScreenReader() const
    {
        const QDBusConnection session
            = QDBusConnection::connectToBus(m_sessionAddress, "fablor-test-announce");
        QDBusMessage set = QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set");
        set.setArguments({QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"),
                          QVariant::fromValue(QDBusVariant(true))});
        const bool bSet = session.call(set, QDBus::Block, 10000).type()
                          == QDBusMessage::ReplyMessage;
        QDBusConnection::disconnectFromBus("fablor-test-announce");
        return bSet;
    }

    // A program that runs command with what it needs to publish its tree on this bus, and
    // so keeps the same process id; written into folder. This process stays off the bus:
    // a call it makes must never wait on a call made to it.
    QString Publishing(const QString& command, const QString& folder) const
    {
        const QString path = folder + "/publishing";
        QFile script(path);
        if (!script.open(QIODevice::WriteOnly))
            return {};
        script.write(QString("#!/bin/sh\nexec env DBUS_SESSION_BUS_ADDRESS='%1' "
                             "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 '%2' \"$@\"\n")
                         .arg(m_sessionAddress, command)
                         .toLocal8Bit());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }

    // The accessible tree of the program with this process id, parents before children;
    // empty while it has published none.
    std::vector<AccessibleNode> Tree(qint64 pid) const
    {
        std::vector<AccessibleNode> nodes;
        QDBusConnectionInterface* bus = m_bus.interface();
        if (!bus)
            return nodes;
        const QStringList names = bus->registeredServiceNames().value();
        for (const QString& name : names) {
            if (!name.startsWith(':') || bus->servicePid(name).value() != pid)
                continue;
            // A program that stops answering gives no tree; a slow one (a loaded machine
            // takes many seconds for a whole tree) gives its tree.
            m_bAnswering = true;
            m_deadline = QDeadlineTimer(kHangBoundMs);
            std::vector<AccessibleNode> tree;
            Walk(name, "/org/a11y/atspi/accessible/root", -1, tree);
            // A toolkit loaded by the program's theme may publish a tree of its own
            // beside the program's.
            if (m_bAnswering && tree.size() > nodes.size())
                nodes = std::move(tree);
        }
        return nodes;
    }

private:
    QDBusMessage Call(const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        if (!m_bAnswering || m_deadline.hasExpired()) {
            m_bAnswering = false;
            return {};
        }
        // Waited for here, not in a nested event loop, which can miss a reply that comes
        // back quickly and then wait for ever. A call's bound is far beyond a busy program's
        // answer, and shorter than the walk's: a tree that never answers (another toolkit's
        // in the same program) ends its walk at its first call.
        const QDBusPendingCall pending = m_bus.asyncCall(message, 10000);
        const QDeadlineTimer wait(12000);
        while (!pending.isFinished() && !wait.hasExpired())
            QThread::usleep(200);
        if (!pending.isFinished()) {
            m_bAnswering = false;
            return {};
        }
        const QDBusMessage reply = pending.reply();
        if (reply.type() == QDBusMessage::ErrorMessage
            && (reply.errorName().contains("NoReply") || reply.errorName().contains("Timeout")
                || reply.errorName().contains("Disconnected") || m_deadline.hasExpired()))
            m_bAnswering = false;
        return reply;
    }

    QString Property(const QString& service, const QString& path, const QString& name) const
    {
        const QDBusMessage reply = Call(service, path, "org.freedesktop.DBus.Properties", "Get",
                                        {QStringLiteral("org.a11y.atspi.Accessible"), name});
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    // The targets of the object's labelled-by relations.
    QStringList LabelledBy(const QString& service, const QString& path) const
    {
        constexpr uint kLabelledBy = 2;
        QStringList labels;
        const QDBusMessage reply =
            Call(service, path, "org.a11y.atspi.Accessible", "GetRelationSet");
        if (reply.type() != QDBusMessage::ReplyMessage)
            return labels;
        const QDBusArgument set = reply.arguments().value(0).value<QDBusArgument>();
        set.beginArray();
        while (!set.atEnd()) {
            uint type = 0;
            set.beginStructure();
            set >> type;
            set.beginArray();
            while (!set.atEnd()) {
                QString targetService;
                QDBusObjectPath target;
                set.beginStructure();
                set >> targetService >> target;
                set.endStructure();
                if (type == kLabelledBy)
                    labels << target.path();
            }
            set.endArray();
            set.endStructure();
        }
        set.endArray();
        return labels;
    }

    void Walk(const QString& service, const QString& path, int parent,
              std::vector<AccessibleNode>& nodes) const
    {
        const QString accessible = "org.a11y.atspi.Accessible";
        const QDBusMessage role = Call(service, path, accessible, "GetRoleName");
        if (role.type() != QDBusMessage::ReplyMessage)
            return;
        AccessibleNode node;
        node.role = role.arguments().value(0).toString();
        node.parent = parent;
        node.path = path;
        node.name = Property(service, path, QStringLiteral("Name"));
        node.description = Property(service, path, QStringLiteral("Description"));
        node.labelledBy = LabelledBy(service, path);
        const QDBusMessage state = Call(service, path, accessible, "GetState");
        if (state.type() == QDBusMessage::ReplyMessage) {
            const QList<uint> words = qdbus_cast<QList<uint>>(state.arguments().value(0));
            for (int i = 0; i < words.size() && i < 2; ++i)
                node.states |= quint64(words[i]) << (32 * i);
        }
        if (node.role == "frame" || node.role == "layered pane" || node.role == "scroll bar") {
            const QDBusMessage extents = Call(service, path, "org.a11y.atspi.Component",
                                              "GetExtents", {QVariant::fromValue(uint(0))});
            if (extents.type() == QDBusMessage::ReplyMessage) {
                const QDBusArgument box = extents.arguments().value(0).value<QDBusArgument>();
                int x = 0, y = 0, width = 0, height = 0;
                box.beginStructure();
                box >> x >> y >> width >> height;
                box.endStructure();
                node.extents = QRect(x, y, width, height);
            }
        }
        const int index = int(nodes.size());
        nodes.push_back(node);
        // Menus are rebuilt as they open and say nothing of the page.
        if (node.role == "menu bar")
            return;

        const QDBusMessage children = Call(service, path, accessible, "GetChildren");
        if (children.type() != QDBusMessage::ReplyMessage)
            return;
        const QDBusArgument list = children.arguments().value(0).value<QDBusArgument>();
        QList<QDBusObjectPath> paths;
        list.beginArray();
        while (!list.atEnd()) {
            QString childService;
            QDBusObjectPath childPath;
            list.beginStructure();
            list >> childService >> childPath;
            list.endStructure();
            paths << childPath;
        }
        list.endArray();
        for (const QDBusObjectPath& child : paths)
            Walk(service, child.path(), index, nodes);
    }

    QProcess m_session;
    QProcess m_launcher;
    QString m_sessionAddress;
    QString m_address;
    QDBusConnection m_bus{QString()};
    mutable bool m_bAnswering = true;
    mutable QDeadlineTimer m_deadline;
};
