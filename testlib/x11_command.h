// SPDX-License-Identifier: MIT
// Commands on an X display for the suites that drive real windows: their output read back,
// windows found by their titles.
#pragma once

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QRect>
#include <QStringList>
#include <QTest>

// Runs a command to its end (nBoundMs at the most) and gives its standard output, trimmed.
inline QString RunForOutput(const QStringList& command,
                            const QProcessEnvironment& env
                            = QProcessEnvironment::systemEnvironment(),
                            int nBoundMs = 30000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(command.first(), command.mid(1));
    process.waitForFinished(nBoundMs);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The environment for a program on this X display, whatever session the suite itself runs
// in: the toolkit then picks X, not the session's Wayland.
inline QProcessEnvironment EnvironmentOnDisplay(const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    return env;
}

// Waits for a mapped window with this exact title; its X id, or empty. The bound is for a
// loaded machine, where a program's start may take many times an idle one's.
inline QString WaitForWindowTitled(const QString& title, const QProcessEnvironment& env)
{
    return RunForOutput({"timeout", "60", "xdotool", "search", "--sync", "--onlyvisible",
                         "--name", "^" + QRegularExpression::escape(title) + "$"},
                        env, 65000)
        .section('\n', 0, 0);
}

// The window manager's stacking order on the display, bottom first, ids in hex.
inline QString StackingOrder(const QProcessEnvironment& env)
{
    return RunForOutput({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}, env);
}

// A window's property as xprop shows it, after the "=" (empty when it is not set).
inline QString WindowProperty(const QString& window, const QString& name,
                              const QProcessEnvironment& env)
{
    return RunForOutput({"xprop", "-id", window, name}, env).section(" = ", 1);
}

// Of the windows the manager lists, the one of the splash type, or empty.
inline QString ListedSplash(const QProcessEnvironment& env)
{
    static const QRegularExpression id("0x[0-9a-f]+");
    for (const auto& match : id.globalMatch(StackingOrder(env))) {
        if (WindowProperty(match.captured(), "_NET_WM_WINDOW_TYPE", env)
                .startsWith("_NET_WM_WINDOW_TYPE_SPLASH"))
            return match.captured();
    }
    return {};
}

// An X id as xdotool gives it (decimal) in the hex form that xprop lists.
inline QString HexWindowId(const QString& decimal)
{
    return decimal.isEmpty() ? QString()
                             : QStringLiteral("0x%1").arg(decimal.toULongLong(), 0, 16);
}

// A window's frame on the screen: its place and size with the manager's borders, once
// they have stopped changing.
inline QRect FrameOnScreen(const QString& window, const QProcessEnvironment& env)
{
    QRect last;
    const bool bSettled = QTest::qWaitFor(
        [&] {
            QMap<QString, int> values;
            for (const QString& line :
                 RunForOutput({"xwininfo", "-id", window}, env).split('\n')) {
                const QString name = line.section(':', 0, 0).trimmed();
                values[name] = line.section(':', 1).trimmed().toInt();
            }
            // left, right, top, bottom
            const QStringList extents =
                WindowProperty(window, "_NET_FRAME_EXTENTS", env).split(", ");
            const auto extent = [&extents](int index) {
                return extents.size() == 4 ? extents[index].toInt() : 0;
            };
            const QRect now(values["Absolute upper-left X"] - extent(0),
                            values["Absolute upper-left Y"] - extent(2),
                            values["Width"] + extent(0) + extent(1),
                            values["Height"] + extent(2) + extent(3));
            const bool bSame = now == last && now.isValid();
            last = now;
            return bSame;
        },
        30000);
    return bSettled ? last : QRect();
}

// The work area the window manager gives: the screen less its panels.
inline QRect WorkArea(const QProcessEnvironment& env)
{
    const QStringList values =
        RunForOutput({"xprop", "-root", "_NET_WORKAREA"}, env).section(" = ", 1).split(", ");
    if (values.size() >= 4)
        return {values[0].toInt(), values[1].toInt(), values[2].toInt(), values[3].toInt()};
    // A manager that declares none leaves the whole screen.
    const QString root = RunForOutput({"xwininfo", "-root"}, env);
    static const QRegularExpression size(R"(-geometry (\d+)x(\d+))");
    const QRegularExpressionMatch match = size.match(root);
    return match.hasMatch() ? QRect(0, 0, match.captured(1).toInt(), match.captured(2).toInt())
                            : QRect();
}
