// SPDX-License-Identifier: MIT
// A program that a suite starts keeps a core dump when it crashes, and the suite shows the
// stacks of all its threads: a crash seen once on a loaded machine can be understood
// without seeing it again.
#pragma once

#include "testlib/x11_command.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTest>

#include <sys/resource.h>

// Before the start: the process may dump core, where the system's pattern puts it (by
// default its working folder, as "core" or "core.PID").
inline void KeepCoreDump(QProcess& process)
{
    process.setChildProcessModifier([] {
        rlimit limit{};
        getrlimit(RLIMIT_CORE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_CORE, &limit);
    });
}

// For a process that has ended by a signal: how, the stacks of its threads from its core
// dump (the dump itself kept in the suite's working folder), and the end of its error
// output, which holds a sanitizer's report. Empty for a process that ended by itself.
inline QString CrashReport(QProcess& process)
{
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::CrashExit)
        return {};
    QString report = QString("%1 ended by signal %2").arg(process.program())
                         .arg(process.exitCode());
    const QDir folder(process.workingDirectory().isEmpty() ? QDir::currentPath()
                                                           : process.workingDirectory());
    const QStringList cores = folder.entryList({"core", "core.*"}, QDir::Files);
    QString core = cores.isEmpty() ? QString() : folder.filePath(cores.first());
    if (core.isEmpty()) {
        QFile pattern("/proc/sys/kernel/core_pattern");
        report += "; no core dump in " + folder.path() + " (the system's core pattern is "
                  + (pattern.open(QIODevice::ReadOnly) ? pattern.readAll().trimmed() : "unknown")
                  + ")";
    } else {
        const QString kept = QDir::current().filePath(
            QString("%1-%2.core")
                .arg(QFileInfo(process.program()).fileName(),
                     QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss-zzz")));
        if (QFile::rename(core, kept) || QFile::copy(core, kept))
            core = kept;
        const CommandEnd stacks = RunCommand(
            {"gdb", "-batch", "-nx", "-iex", "set debuginfod enabled off", "-ex", "bt",
             "-ex", "thread apply all bt", process.program(), core},
            QProcessEnvironment::systemEnvironment());
        report += "; its core dump: " + core + "\n" + stacks.output
                  + (stacks.bEnded && stacks.nStatus == 0 ? QString() : "\n" + stacks.error);
    }
    const QStringList errors
        = QString::fromLocal8Bit(process.readAllStandardError()).split('\n');
    return report + "\n--- the end of its error output:\n"
           + errors.mid(errors.size() - 60).join('\n');
}

// Ends a program that the test started. One that ended by a signal before fails the test
// with its crash report.
inline void EndProgram(QProcess& process)
{
    process.waitForFinished(0);
    const QString report = CrashReport(process);
    if (!report.isEmpty())
        QTest::qFail(qPrintable(report), __FILE__, __LINE__);
    process.kill();
    process.waitForFinished();
}
