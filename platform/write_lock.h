// SPDX-License-Identifier: MIT
// An advisory lock that serialises the read-modify-write of one file between processes: a
// lock file beside it, held only for the write and removed when the write is done.
#pragma once

#include <string>

class CWriteLock
{
public:
    // Waits a few seconds at most for another writer; Locked() tells whether it got the lock.
    explicit CWriteLock(const std::string& strFilePath);
    ~CWriteLock();
    CWriteLock(const CWriteLock&) = delete;
    CWriteLock& operator=(const CWriteLock&) = delete;

    bool Locked() const { return m_fd >= 0; }

    // ".NAME.lock" in the file's folder.
    static std::string LockPathOf(const std::string& strFilePath);

private:
    std::string m_strLockPath;
    int m_fd = -1;
};
