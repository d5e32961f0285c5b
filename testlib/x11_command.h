// SPDX-License-Identifier: MIT
// Commands on an X display for the suites that drive real windows: their output read back,
// windows found by their titles.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Runs a command to its end (10 s at the most) and gives its standard output, trimmed.
inline QString RunForOutput(const QStringList& command,
                            const QProcessEnvironment& env
                            = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(command.first(), command.mid(1));
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Waits up to 10 s for a mapped window with this exact title; its X id, or empty.
inline QString WaitForWindowTitled(const QString& title, const QProcessEnvironment& env)
{
    return RunForOutput({"timeout", "10", "xdotool", "search", "--sync", "--onlyvisible",
                         "--name", "^" + QRegularExpression::escape(title) + "$"},
                        env)
        .section('\n', 0, 0);
}
