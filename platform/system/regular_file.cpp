// SPDX-License-Identifier: MIT
#include "platform/system/regular_file.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Owns one descriptor, with -1 for none: Open and move assignment close the old one first, and a
// move empties its source so that only one object closes it.
CRegularFile::~CRegularFile()
{
    Close();
}

CRegularFile::CRegularFile(CRegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_nError(other.m_nError)
{
}

CRegularFile& CRegularFile::operator=(CRegularFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_nError = other.m_nError;
    }
    return *this;
}

CRegularFile::EOpen CRegularFile::Open(const char* pszPath)
{
    Close();
    // O_NONBLOCK keeps the open from waiting on a FIFO; the kind is checked afterwards, on the
    // descriptor itself.
    m_fd = ::open(pszPath, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0) {
        m_nError = errno;
        return EOpen::Failed;
    }
    struct stat st = {};
    m_nError = ::fstat(m_fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (m_nError != 0 || !S_ISREG(st.st_mode)) {
        // Close leaves m_nError as it is, so Error() still tells why.
        Close();
        return EOpen::NotRegular;
    }
    return EOpen::Opened;
}

void CRegularFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
