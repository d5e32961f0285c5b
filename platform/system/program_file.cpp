// SPDX-License-Identifier: MIT
#include "platform/system/program_file.h"

#include <unistd.h>

// Reads the link into a buffer that doubles until the path fits.
std::string ProgramFilePath(const char* pszStartedAs)
{
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length <= 0)
            return pszStartedAs;
        // readlink cuts a long path without notice, so a full buffer may hold only part.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}
