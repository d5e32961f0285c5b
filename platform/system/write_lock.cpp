// SPDX-License-Identifier: MIT
#include "platform/system/write_lock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes an exclusive flock on a lock file beside the target, trying again after this pause until
// the deadline. The constructor accepts the lock only if the path still names the file it locked,
// and the destructor removes that file.
constexpr auto kPause = std::chrono::microseconds(200);

bool SameFile(int fd, const std::string& strPath)
{
    struct stat mine = {};
    struct stat there = {};
    return ::fstat(fd, &mine) == 0 && ::lstat(strPath.c_str(), &there) == 0
        && mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

} // namespace

std::string CWriteLock::LockPathOf(const std::string& strFilePath)
{
    const auto slash = strFilePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : strFilePath.substr(0, slash);
    return folder + "/." + strFilePath.substr(slash + 1) + ".lock";
}

CWriteLock::CWriteLock(const std::string& strFilePath, std::chrono::milliseconds patience)
    : m_strLockPath(LockPathOf(strFilePath))
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const int fd = ::open(m_strLockPath.c_str(),
                              O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                              0600);
        if (fd < 0 && errno != ENOENT)
            return;
        if (fd >= 0) {
            struct stat st = {};
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(fd);
                return;
            }
            // The holder removes the file when done: a lock on a removed file locks nothing.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, m_strLockPath)) {
                m_fd = fd;
                return;
            }
            ::close(fd);
        }
        // Checked after the attempt, so even a patience of 0 gets one try.
        if (std::chrono::steady_clock::now() >= deadline) {
            m_bBusy = true;
            return;
        }
        std::this_thread::sleep_for(kPause);
    }
}

// Unlinks while the lock is still held: a waiter that then locks the removed file fails SameFile
// and opens the path anew. In the other order it could take the lock just before its file is
// removed.
CWriteLock::~CWriteLock()
{
    if (m_fd < 0)
        return;
    ::unlink(m_strLockPath.c_str());
    ::close(m_fd);
}
