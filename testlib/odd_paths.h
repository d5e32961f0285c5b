// SPDX-License-Identifier: MIT
// What a user, another program or an attacker may leave at a path the program reads or
// writes, and a record of what is there, to show that nothing was waited on or replaced.
#pragma once

#include "testlib/file_fixture.h"
#include "testlib/helper_check.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

enum class OddPath { Fifo, LinkToFile, DanglingLink, DeviceLink, Folder, ReadOnly };
Q_DECLARE_METATYPE(OddPath)

// A link leads to "<path>.target"; a regular file (or the link's file) holds bytes.
[[nodiscard]] inline bool MakeOddPath(const QString& path, OddPath kind, const QByteArray& bytes)
{
    const QByteArray local = QFile::encodeName(path);
    switch (kind) {
    case OddPath::Fifo:
        HELPER_VERIFY(::mkfifo(local.constData(), 0600) == 0);
        break;
    case OddPath::LinkToFile:
        HELPER_VERIFY(WriteBytes(path + ".target", bytes));
        HELPER_VERIFY(QFile::link(path + ".target", path));
        break;
    case OddPath::DanglingLink:
        HELPER_VERIFY(QFile::link(path + ".target", path));
        break;
    case OddPath::DeviceLink:
        HELPER_VERIFY(QFile::link("/dev/null", path));
        break;
    case OddPath::Folder:
        HELPER_VERIFY(QDir().mkpath(path));
        HELPER_VERIFY(WriteBytes(path + "/inside", bytes));
        break;
    case OddPath::ReadOnly:
        HELPER_VERIFY(WriteBytes(path, bytes));
        // Only the mode bits can show it: the tests run as the superuser.
        HELPER_VERIFY(::chmod(local.constData(), 0444) == 0);
        break;
    }
    return true;
}

// The kind, identity, permissions and bytes of what is at path, and the same for a link's
// target: equal records mean nothing was replaced, retyped or rewritten.
inline QByteArray PathState(const QString& path)
{
    QByteArray state;
    QString at = path;
    for (int hop = 0; hop < 2; ++hop) {
        struct stat st = {};
        const QByteArray local = QFile::encodeName(at);
        if (::lstat(local.constData(), &st) != 0)
            return state + "<nothing>";
        state += QByteArray::number(qulonglong(st.st_ino)) + " "
            + QByteArray::number(uint(st.st_mode), 8) + " "
            + QByteArray::number(qulonglong(st.st_rdev)) + ";";
        if (S_ISREG(st.st_mode)) {
            QFile file(at);
            if (file.open(QIODevice::ReadOnly))
                state += file.readAll();
        }
        if (S_ISDIR(st.st_mode))
            state += QDir(at).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                         .join('/').toUtf8();
        if (!S_ISLNK(st.st_mode))
            break;
        at = QFileInfo(at).symLinkTarget();
        state += " -> ";
    }
    return state;
}

// Runs work on a thread of its own and says whether it came back within a second. A call
// stuck on opening a FIFO is set free afterwards by a writer's open, so the test ends.
inline bool ReturnsWithinASecond(const std::function<void()>& work, const QString& fifoPath)
{
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(1)) == std::future_status::ready)
        return true;
    const int fd = ::open(QFile::encodeName(fifoPath).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
    done.wait();
    return false;
}
