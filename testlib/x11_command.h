// SPDX-License-Identifier: MIT
// Commands on an X display for the suites that drive real windows: their output read back,
// windows found by their titles.
#pragma once

#include "testlib/wait_until.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QRect>
#include <QStringList>
#include <QTest>

// How a command ended. One that could not start, crashed or outlasted its bound did not
// end by itself: bEnded false, and why in error.
struct CommandEnd
{
    bool bEnded = false;
    int nStatus = -1;
    QString output;   // standard output, trimmed
    QString error;    // standard error, trimmed
};

// Runs a command to its end, for as long as a hang allows.
inline CommandEnd RunCommand(const QStringList& command, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(command.first(), command.mid(1));
    CommandEnd end;
    if (!process.waitForFinished(kHangBoundMs)) {
        end.error = process.state() == QProcess::Running
                        ? QStringLiteral("still running after %1 s").arg(kHangBoundMs / 1000)
                        : process.errorString();
        process.kill();
        process.waitForFinished();
        return end;
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        end.error = QStringLiteral("crashed with signal %1").arg(process.exitCode());
        return end;
    }
    end.bEnded = true;
    end.nStatus = process.exitCode();
    end.output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    end.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return end;
}

// Records the command's failure as the test's, with its message.
inline void FailCommand(const QStringList& command, const CommandEnd& end)
{
    const QString how = end.bEnded ? QStringLiteral("ended with status %1").arg(end.nStatus)
                                   : QStringLiteral("did not end");
    QTest::qFail(qPrintable(QStringLiteral("%1 %2: %3").arg(command.join(' '), how, end.error)),
                 __FILE__, __LINE__);
}

// The command's standard output, trimmed. A command that does not end with status 0 gives
// nothing and fails the test with its message: its error is no answer.
inline QString RunForOutput(const QStringList& command,
                            const QProcessEnvironment& env
                            = QProcessEnvironment::systemEnvironment())
{
    const CommandEnd end = RunCommand(command, env);
    if (end.bEnded && end.nStatus == 0)
        return end.output;
    FailCommand(command, end);
    return {};
}

// The X error of a request about a window that had gone by then.
inline bool WindowWentMeanwhile(const CommandEnd& end)
{
    return end.bEnded && end.nStatus == 1 && end.error.contains("BadWindow");
}

// A key sent to a window that it may close: the window gone by the time the key's release
// is sent is no error; any other error fails the test with its message.
inline void SendClosingKey(const QString& window, const QString& key,
                           const QProcessEnvironment& env)
{
    const QStringList press{"xdotool", "key", "--window", window, key};
    const CommandEnd end = RunCommand(press, env);
    if (!(end.bEnded && end.nStatus == 0) && !WindowWentMeanwhile(end))
        FailCommand(press, end);
}

// The X ids (decimal) of the windows that xdotool search finds with these criteria now;
// none found is an answer. A window that goes while the search walks the window tree
// makes xdotool stop with an X error: the search is made again, on the tree as it is then.
// Any other error fails the test with its message and gives nothing.
inline QStringList SearchWindows(const QStringList& criteria, const QProcessEnvironment& env
                                 = QProcessEnvironment::systemEnvironment())
{
    const QStringList command = QStringList{"xdotool", "search"} + criteria;
    CommandEnd end;
    const QDeadlineTimer deadline(kHangBoundMs);
    do {
        end = RunCommand(command, env);
        if (end.bEnded && end.nStatus == 0)
            return end.output.split('\n', Qt::SkipEmptyParts);
        if (end.bEnded && end.nStatus == 1 && end.error.isEmpty())
            return {};
    } while (WindowWentMeanwhile(end) && !deadline.hasExpired());
    FailCommand(command, end);
    return {};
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

// Waits for a mapped window with this exact title; its X id, or empty.
inline QString WaitForWindowTitled(const QString& title, const QProcessEnvironment& env)
{
    const QString pattern = "^" + QRegularExpression::escape(title) + "$";
    QString window;
    (void)WaitUntil([&] {
        window = SearchWindows({"--onlyvisible", "--name", pattern}, env).value(0);
        return !window.isEmpty();
    });
    return window;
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
    const bool bSettled = WaitUntil(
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
        });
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
