// SPDX-License-Identifier: MIT
// An advisory lock that serialises the read-modify-write of one file between processes: a
// lock file beside it, held only for the write and removed when the write is done.
#pragma once

#include <chrono>
#include <string>

class CWriteLock
{
public:
    // Waits for another writer no longer than patience; Locked() tells whether it got the
    // lock, and Busy() whether another writer held it all that time.
    explicit CWriteLock(const std::string& strFilePath,
                        std::chrono::milliseconds patience = std::chrono::seconds(3));
    ~CWriteLock();
    CWriteLock(const CWriteLock&) = delete;
    CWriteLock& operator=(const CWriteLock&) = delete;

    bool Locked() const { return m_fd >= 0; }
    bool Busy() const { return m_bBusy; }

    // ".NAME.lock" in the file's folder.
    static std::string LockPathOf(const std::string& strFilePath);

private:
    std::string m_strLockPath;
    int m_fd = -1;
    bool m_bBusy = false;
};
