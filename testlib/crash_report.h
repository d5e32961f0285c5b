// SPDX-License-Identifier: MIT
// A program that a suite starts keeps a core dump when it crashes, and the suite shows the
// stacks of all its threads, as it does for one that hangs: a fault seen once on a loaded
// machine can be understood without seeing it again.
#pragma once

#include "testlib/x11_command.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTest>

#include <sys/resource.h>

// What gdb writes for these arguments, its errors too.
inline QString Gdb(const QStringList& arguments)
{
    const CommandEnd end = RunCommand(
        QStringList{"gdb", "-batch", "-nx", "-iex", "set debuginfod enabled off"} + arguments,
        QProcessEnvironment::systemEnvironment());
    return end.output + (end.bEnded && end.nStatus == 0 ? QString() : "\n" + end.error);
}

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

// Writes the report of a process that has ended by a signal to the test's output: how, the
// stacks of its threads from its core dump (the dump itself kept in the suite's working
// folder), and the end of its error output, which holds a sanitizer's report. False, and
// nothing written, for a process that ended by itself. (A test's failure message is cut
// short; the output is not.)
inline bool ReportCrash(QProcess& process)
{
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::CrashExit)
        return false;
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
        report += "; its core dump: " + core + "\n"
                  + Gdb({"-ex", "bt", "-ex", "thread apply all bt", process.program(), core});
    }
    const QStringList errors
        = QString::fromLocal8Bit(process.readAllStandardError()).split('\n');
    qWarning().noquote() << report + "\n--- the end of its error output:\n"
                                + errors.mid(errors.size() - 60).join('\n');
    return true;
}

// Writes the stacks of the threads of a process that still runs (one that does not end when
// it should) to the test's output, as gdb reads them from it.
inline void ReportStacks(const QProcess& process)
{
    qWarning().noquote() << "the stacks of " + process.program() + ":\n"
                                + Gdb({"-p", QString::number(process.processId()), "-ex",
                                       "thread apply all bt"});
}

// Ends a program that the test started. One that ended by a signal before fails the test,
// its report written out.
inline void EndProgram(QProcess& process)
{
    process.waitForFinished(0);
    if (ReportCrash(process))
        QTest::qFail("the program ended by a signal: its report is above", __FILE__, __LINE__);
    process.kill();
    process.waitForFinished();
}
