// SPDX-License-Identifier: MIT
// openbox, a real window manager, on an X display for the life of the object.
#pragma once

#include "testlib/helper_check.h"
#include "testlib/wait_until.h"
#include "testlib/x11_command.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

class COpenbox
{
public:
    COpenbox() = default;
    COpenbox(const COpenbox&) = delete;
    COpenbox& operator=(const COpenbox&) = delete;

    ~COpenbox() { Stop(); }

    // Starts it on the display of env once that display answers, and waits until it names
    // itself there. One that leaves before (it cannot open a display that is still busy
    // with its start or a reset) is started again; false, with the test failed, its status
    // and its log, when it does not come up.
    [[nodiscard]] bool Start(const QProcessEnvironment& env)
    {
        m_env = env;
        CommandEnd answer;
        HELPER_VERIFY2(WaitUntil([&] {
                           answer = RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"},
                                               m_env);
                           return answer.bEnded && answer.nStatus == 0;
                       }),
                       qPrintable("the display " + env.value("DISPLAY")
                                  + " does not answer: " + answer.error));
        // Its log goes to its cache folder: one of its own, to be shown.
        m_env.insert("XDG_CACHE_HOME", m_cache.path());
        m_process.setProcessEnvironment(m_env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QString ends;
        for (int nTry = 0; nTry < kTries; ++nTry) {
            m_process.start("openbox", {});
            HELPER_VERIFY2(m_process.waitForStarted(kHangBoundMs),
                           qPrintable("openbox: " + m_process.errorString()));
            HELPER_VERIFY2(WaitUntil([this] { return HasEnded() || NamesItself(); }),
                           "openbox runs but has not taken the display");
            if (!HasEnded())
                return true;
            ends += QString("openbox ended with status %1: %2\n")
                        .arg(m_process.exitCode())
                        .arg(QString::fromLocal8Bit(m_process.readAll()).trimmed());
        }
        QFile log(m_cache.filePath("openbox/openbox.log"));
        HELPER_VERIFY2(false, qPrintable(ends + "its log: "
                                         + (log.open(QIODevice::ReadOnly)
                                                ? QString::fromLocal8Bit(log.readAll())
                                                : log.errorString())));
        return false;
    }

    bool IsUp() const { return m_process.state() == QProcess::Running; }

    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(kHangBoundMs))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    static constexpr int kTries = 3;

    bool HasEnded()
    {
        // Asked of the process itself: the state it keeps follows only once events are
        // handled, which a wait between two helper programs may not do.
        m_process.waitForFinished(0);
        return m_process.state() == QProcess::NotRunning;
    }

    // The root window names a window of the manager's with the manager's name: one whose
    // window has gone since (a manager of an earlier test) names nothing.
    bool NamesItself() const
    {
        const CommandEnd check = RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"},
                                            m_env);
        const QString window = check.output.section("window id # ", 1).trimmed();
        return !window.isEmpty()
               && RunCommand({"xprop", "-id", window, "_NET_WM_NAME"}, m_env)
                      .output.contains("\"Openbox\"");
    }

    QProcessEnvironment m_env;
    QTemporaryDir m_cache;
    QProcess m_process;
};
