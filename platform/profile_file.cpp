// SPDX-License-Identifier: MIT
#include "profile_file.h"

#include "atomic_file.h"
#include "file_path.h"
#include "write_lock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool IsBlank(char c)
{
    return kBlanks.find(c) != std::string_view::npos;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Where a key stands in the text, or where it would go.
struct CProfileSpot
{
    bool bSection = false;
    std::size_t nInsertAt = 0; // just past the section's last non-blank line
    bool bKey = false;
    std::size_t nLineBegin = 0;
    std::size_t nValueBegin = 0; // after "=" and the blanks behind it
    std::size_t nValueEnd = 0;   // before the line end
};

CProfileSpot LocateKey(std::string_view text, std::string_view section, std::string_view key)
{
    CProfileSpot spot;
    bool bInSection = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto lineEnd = text.find('\n', pos);
        const std::size_t next = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::size_t contentEnd = lineEnd;
        if (contentEnd > pos && text[contentEnd - 1] == '\r')
            --contentEnd;
        const std::string_view content = text.substr(pos, contentEnd - pos);
        const std::string_view trimmed = Trim(content);

        if (!trimmed.empty() && trimmed.front() == '[') {
            if (bInSection)
                break;
            const std::string_view name = Trim(
                trimmed.substr(1).substr(0, trimmed.substr(1).find(']')));
            if (SameName(name, section)) {
                bInSection = true;
                spot.bSection = true;
                spot.nInsertAt = next;
            }
        } else if (bInSection && !trimmed.empty()) {
            spot.nInsertAt = next;
            const auto eq = content.find('=');
            if (trimmed.front() != ';' && eq != std::string_view::npos
                && SameName(Trim(content.substr(0, eq)), key)) {
                spot.bKey = true;
                spot.nLineBegin = pos;
                spot.nValueBegin = pos + eq + 1;
                while (spot.nValueBegin < contentEnd && IsBlank(text[spot.nValueBegin]))
                    ++spot.nValueBegin;
                spot.nValueEnd = contentEnd;
                break;
            }
        }
        pos = next;
    }
    return spot;
}

// Anything but a regular file (a FIFO, a device, a folder) reads as no file: opening never
// waits for a writer, and nothing is read from a device.
std::optional<std::string> ReadWholeFile(const std::string& strPath, int& nError)
{
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        nError = errno;
        return std::nullopt;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        nError = ENOENT;
        ::close(fd);
        return std::nullopt;
    }
    // Room for the whole file and a new line or two, so that neither the read nor the edit
    // holds two copies of a large file at once.
    std::string text;
    text.reserve(std::size_t(st.st_size) + 512);
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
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

std::optional<std::string> FindValue(const std::string& strPath, std::string_view section,
                                     std::string_view key)
{
    int nError = 0;
    const auto text = ReadWholeFile(strPath, nError);
    if (!text)
        return std::nullopt;
    const CProfileSpot spot = LocateKey(*text, Trim(section), Trim(key));
    if (!spot.bKey)
        return std::nullopt;
    const std::string_view raw{text->data() + spot.nValueBegin, spot.nValueEnd - spot.nValueBegin};
    return std::string(Unquote(Trim(raw)));
}

// A value that trimming or unquoting would change is written inside double quotes, so that
// it reads back as written.
std::string EncodeValue(std::string_view value)
{
    const bool bQuote = !value.empty()
        && (IsBlank(value.front()) || IsBlank(value.back())
            || (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()));
    if (!bQuote)
        return std::string(value);
    std::string quoted = "\"";
    quoted += value;
    quoted += '"';
    return quoted;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool CanHold(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return false;
    if (section.find(']') != std::string_view::npos)
        return false;
    return !key.empty() && key.front() != '[' && key.front() != ';'
        && key.find('=') == std::string_view::npos;
}

// New lines follow the file's own line ends.
std::string_view LineEndOf(std::string_view text)
{
    const auto lf = text.find('\n');
    if (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r')
        return "\r\n";
    return "\n";
}

std::string EditedText(std::string text, std::string_view section, std::string_view key,
                       std::string_view value)
{
    const std::string encoded = EncodeValue(value);
    const CProfileSpot spot = LocateKey(text, section, key);
    // A key that is written is written back in the platform's own form, "key=value".
    if (spot.bKey) {
        text.replace(spot.nLineBegin, spot.nValueEnd - spot.nLineBegin,
                     std::string(key) + '=' + encoded);
        return text;
    }
    const std::string_view eol = LineEndOf(text);
    const bool bEndLastLine = spot.bSection && spot.nInsertAt == text.size() && !text.empty()
        && text.back() != '\n';
    std::string keyLine(bEndLastLine ? eol : std::string_view());
    keyLine += key;
    keyLine += '=';
    keyLine += encoded;
    keyLine += eol;
    if (spot.bSection) {
        text.insert(spot.nInsertAt, keyLine);
        return text;
    }
    if (!text.empty()) {
        if (text.back() != '\n')
            text += eol;
        text += eol;
    }
    text += '[';
    text += section;
    text += ']';
    text += eol;
    text += keyLine;
    return text;
}

bool MakeFolders(const std::string& strFolder)
{
    struct stat st = {};
    if (::stat(strFolder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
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
    if (!value || value->empty())
        return nDefault;

    std::string_view text = *value;
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    bool bNegative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        bNegative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Accumulates no further than one past the 32-bit range, then clamps.
    constexpr std::int64_t kLimit = std::int64_t{INT_MAX} + 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        magnitude = std::min(kLimit, magnitude * 10 + (c - '0'));
    }
    const std::int64_t number = bNegative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(number, INT_MIN, INT_MAX));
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
    section = Trim(section);
    key = Trim(key);
    if (!CanHold(section, key, value))
        return false;

    if (!MakeFolders(FolderOf(m_strPath)))
        return false;
    const std::optional<std::string> target = WriteTarget(m_strPath, nullptr);
    if (!target)
        return false;
    // Another copy of the guide may be writing: its update must not be lost to ours.
    const CWriteLock lock(*target);
    if (!lock.Locked())
        return false;
    int nError = 0;
    auto text = ReadWholeFile(*target, nError);
    if (!text && nError != ENOENT)
        return false;
    std::vector<FileReplacement> files(1);
    files[0].strPath = *target;
    files[0].bytes = EditedText(text ? std::move(*text) : std::string(), section, key, value);
    return ReplaceFiles(files, nullptr);
}

std::string DefaultProfilePath(std::string_view exeBaseName)
{
    std::string folder;
    const char* config = std::getenv("XDG_CONFIG_HOME");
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
