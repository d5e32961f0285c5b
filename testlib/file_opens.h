// SPDX-License-Identifier: MIT
// Counts, from its construction on, how often a file of one folder is opened and how often a
// file of that name is put in place (created, or renamed there): the reads and writes of a
// settings file, seen from outside the program.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

// The closes are watched too, uncounted: the kernel merges an event with the one before it
// when the two are alike and unread, and two openings in a row would count as one.
class CFileOpens
{
public:
    CFileOpens(const QString& folder, const char* pszName) : m_pszName(pszName)
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0
            && ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                   IN_OPEN | IN_CLOSE | IN_MOVED_TO | IN_CREATE)
                   < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~CFileOpens()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileOpens(const CFileOpens&) = delete;
    CFileOpens& operator=(const CFileOpens&) = delete;

    bool IsWatching() const { return m_fd >= 0; }

    // Takes the events so far.
    void Collect()
    {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; m_fd >= 0 && (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < n;) {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + i);
                if (pEvent->len > 0 && std::strcmp(pEvent->name, m_pszName) == 0) {
                    m_nOpened += (pEvent->mask & IN_OPEN) != 0 ? 1 : 0;
                    m_nPutInPlace += (pEvent->mask & (IN_MOVED_TO | IN_CREATE)) != 0 ? 1 : 0;
                }
                i += ssize_t(sizeof(inotify_event) + pEvent->len);
            }
        }
    }

    int Opened()
    {
        Collect();
        return m_nOpened;
    }
    int PutInPlace()
    {
        Collect();
        return m_nPutInPlace;
    }

private:
    const char* m_pszName;
    int m_fd = -1;
    int m_nOpened = 0;
    int m_nPutInPlace = 0;
};
