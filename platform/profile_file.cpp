// SPDX-License-Identifier: MIT
#include "profile_file.h"

#include "atomic_file.h"
#include "file_path.h"
#include "profile_text.h"
#include "write_lock.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Anything but a regular file (a FIFO, a device, a folder) reads as no file: opening never
// waits for a writer, and nothing is read from a device.
std::optional<std::string> ReadWholeFile(const std::string& strPath, int& nError)
{
    // O_NOCTTY keeps a terminal opened by this path from becoming the process's controlling
    // terminal; O_CLOEXEC keeps the descriptor out of programs started with exec.
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        nError = errno;
        return std::nullopt;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // ENOENT is how WriteProfileString tells "no file" from a read that failed, so a
        // non-regular file counts as the former.
        nError = ENOENT;
        ::close(fd);
        return std::nullopt;
    }
    // Room for the whole file and a new line or two, so that neither the read nor the edit
    // holds two copies of a large file at once.
    std::string text;
    // The size only reserves room; the loop reads until 0 comes back, so a file that grows
    // meanwhile is still read to its end.
    text.reserve(std::size_t(st.st_size) + 512);
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved before close, which may set errno itself.
            nError = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// Reads the file anew on each call, so a lookup sees what another process wrote before it. An
// unreadable file gives the same empty result as a missing key, and the getters then return their
// default.
std::optional<std::string> FindValue(const std::string& strPath, std::string_view section,
                                     std::string_view key)
{
    int nError = 0;
    const auto text = ReadWholeFile(strPath, nError);
    return text ? FindProfileValue(*text, section, key) : std::nullopt;
}

bool MakeFolders(const std::string& strFolder)
{
    struct stat st = {};
    if (::stat(strFolder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // For "/a/b/c" the prefixes are "/a", "/a/b" and, once find gives npos, the whole path;
    // starting at 1 skips the root's slash. EEXIST passes because a parent may already be there;
    // the stat after the loop turns down a last part that is no folder.
    for (std::size_t slash = strFolder.find('/', 1);; slash = strFolder.find('/', slash + 1)) {
        const std::string prefix = strFolder.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return ::stat(strFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

CProfileFile::CProfileFile(std::string strPath) : m_strPath(std::move(strPath))
{
}

const std::string& CProfileFile::Path() const
{
    return m_strPath;
}

int CProfileFile::GetProfileInt(std::string_view section, std::string_view key, int nDefault) const
{
    const auto value = FindValue(m_strPath, section, key);
    return value ? ProfileIntOf(*value, nDefault) : nDefault;
}

std::string CProfileFile::GetProfileString(std::string_view section, std::string_view key,
                                           std::string_view strDefault) const
{
    auto value = FindValue(m_strPath, section, key);
    return value ? std::move(*value) : std::string(strDefault);
}

bool CProfileFile::WriteProfileInt(std::string_view section, std::string_view key, int nValue)
{
    return WriteProfileString(section, key, std::to_string(nValue));
}

bool CProfileFile::WriteProfileString(std::string_view section, std::string_view key,
                                      std::string_view value)
{
    if (!CanHoldProfileEntry(section, key, value))
        return false;

    if (!MakeFolders(FolderOf(m_strPath)))
        return false;
    const std::optional<std::string> target = WriteTarget(m_strPath, nullptr);
    if (!target)
        return false;
    // Another copy of the guide may be writing: its update must not be lost to ours.
    const CWriteLock lock(*target);
    // The file is read only once the lock is held, and the lock stays in scope past ReplaceFiles,
    // so it covers the read, the edit and the replacement together.
    if (!lock.Locked())
        return false;
    int nError = 0;
    auto text = ReadWholeFile(*target, nError);
    // A missing file is edited as empty text. After any other error the old content is unknown,
    // and going on would replace the file with this one entry alone.
    if (!text && nError != ENOENT)
        return false;
    std::vector<FileReplacement> files(1);
    files[0].strPath = *target;
    files[0].bytes = EditProfileText(text ? *text : std::string(),
                                     {{std::string(section), std::string(key), std::string(value)}});
    return ReplaceFiles(files, nullptr);
}

std::string DefaultProfilePath(std::string_view exeBaseName)
{
    std::string folder;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is passed over. With HOME=/home/u instead, the name
    // GUIDE gives /home/u/.config/GUIDE.INI.
    if (config != nullptr && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw != nullptr ? pw->pw_dir : ".";
        }
        folder = std::string(home) + "/.config";
    }
    folder += '/';
    folder += exeBaseName;
    folder += ".INI";
    return folder;
}
