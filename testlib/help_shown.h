// SPDX-License-Identifier: MIT
// What the help browser shows, read from its accessible tree on a bus of the suite's own
// (accessibility_bus.h): the page it shows and the entry of its contents tree selected,
// whatever the fonts, the theme or the window's size. The browser's process, as the guide
// started it.
#pragma once

#include "testlib/accessibility_bus.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <vector>

// What the browser shows: the page, and the entry of the contents tree selected.
struct Shown
{
    QString page;
    QString contents;
    bool operator==(const Shown&) const = default;
};

inline char* toString(const Shown& shown)
{
    return QTest::toString("page \"" + shown.page + "\", contents \"" + shown.contents + "\"");
}

inline Shown ShownBy(const AccessibilityBus& bus, qint64 pid)
{
    const std::vector<AccessibleNode> tree = bus.Tree(pid);
    return {SelectedIn(tree, "Open Pages"), SelectedIn(tree, "Contents")};
}

// A process that parent started, and its command line; 0 while there is none.
inline qint64 ChildOf(qint64 parent, QString* pCommandLine = nullptr)
{
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!entry.toLongLong() || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray fields = stat.readAll();
        if (fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(1).toLongLong() != parent)
            continue;
        QFile cmdline("/proc/" + entry + "/cmdline");
        if (pCommandLine && cmdline.open(QIODevice::ReadOnly))
            *pCommandLine = QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' '));
        return entry.toLongLong();
    }
    return 0;
}

// The value of a variable in the environment that a process was started with.
inline QByteArray EnvironmentOf(qint64 pid, const QByteArray& name)
{
    QFile environ(QString("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& entry : environ.readAll().split('\0')) {
        if (entry.startsWith(name + '='))
            return entry.mid(name.size() + 1);
    }
    return {};
}
