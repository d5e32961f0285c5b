// SPDX-License-Identifier: MIT
#include "platform/settings/profile_file.h"

#include "platform/settings/profile_text.h"
#include "platform/system/atomic_file.h"
#include "platform/system/file_path.h"
#include "platform/system/regular_file.h"
#include "platform/system/write_lock.h"

#include <algorithm>
#include <cerrno>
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

constexpr std::size_t kPiece = 65536;

// Anything but a regular file (a FIFO, a device, a folder) reads as no file: opening never
// waits for a writer, and nothing is read from a device.
class CSettingsInput
{
public:
    // False with the reason; ENOENT for what is not a regular file.
    bool Open(const std::string& strPath, int& nError)
    {
        switch (m_file.Open(strPath.c_str())) {
        case CRegularFile::EOpen::Opened:
            return true;
        case CRegularFile::EOpen::Failed:
            nError = m_file.Error();
            return false;
        case CRegularFile::EOpen::NotRegular:
            break;
        }
        nError = ENOENT;
        return false;
    }

    bool IsOpen() const { return m_file.IsOpen(); }

    // The next piece; 0 at the end, -1 on an error.
    ssize_t Read(char* pBuffer, std::size_t nSize)
    {
        for (;;) {
            const ssize_t n = ::read(m_file.Descriptor(), pBuffer, nSize);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }

    // Bytes read before, read again from their place.
    bool ReadAt(char* pBuffer, std::size_t nSize, std::uint64_t nOffset)
    {
        while (nSize > 0) {
            const ssize_t n = ::pread(m_file.Descriptor(), pBuffer, nSize, off_t(nOffset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            pBuffer += n;
            nSize -= std::size_t(n);
            nOffset += std::uint64_t(n);
        }
        return true;
    }

private:
    CRegularFile m_file;
};

// What the file at strPath gives the scan, a piece at a time, up to where nothing can change
// any more. False when it could not be read to there; a missing file is an empty one.
bool ScanFile(const std::string& strPath, CProfileScan& scan, int& nError)
{
    CSettingsInput input;
    if (!input.Open(strPath, nError))
        return nError == ENOENT;
    char buffer[kPiece];
    while (!scan.Settled()) {
        const ssize_t n = input.Read(buffer, sizeof buffer);
        if (n < 0) {
            nError = errno;
            return false;
        }
        if (n == 0)
            break;
        scan.Feed(std::string_view(buffer, std::size_t(n)));
    }
    scan.Finish();
    return true;
}

// The old file, edited, into the replacement: each piece is read once, and copied out as soon
// as no edit can fall into it; only bytes held back by an edit not yet placed (blank lines at
// the end of a section) are read a second time.
bool WriteEdited(CSettingsInput& input, const std::vector<ProfileEntry>& entries,
                 CReplacementFile& output)
{
    CProfileEdit edit(entries);
    char buffer[kPiece];
    std::vector<char> again;
    std::uint64_t nPieceBegin = 0;
    std::size_t nPieceSize = 0;
    std::uint64_t nCopied = 0;
    bool bOk = true;
    const auto copyOld = [&](std::uint64_t nUpTo) {
        while (bOk && nCopied < nUpTo) {
            if (nCopied >= nPieceBegin) {
                output.Write(std::string_view(buffer + (nCopied - nPieceBegin),
                                              std::size_t(nUpTo - nCopied)));
                nCopied = nUpTo;
                break;
            }
            again.resize(kPiece);
            const auto n = std::size_t(
                std::min<std::uint64_t>({nUpTo - nCopied, nPieceBegin - nCopied, again.size()}));
            bOk = input.ReadAt(again.data(), n, nCopied);
            output.Write(std::string_view(again.data(), n));
            nCopied += n;
        }
    };
    const auto copyOut = [&](std::uint64_t nSettled) {
        for (const CProfileEdit::Splice& splice : edit.TakeSplices()) {
            copyOld(splice.nBegin);
            output.Write(splice.bytes);
            nCopied = std::max(nCopied, splice.nEnd);
        }
        copyOld(nSettled);
    };
    while (bOk && input.IsOpen()) {
        const ssize_t n = input.Read(buffer, sizeof buffer);
        if (n <= 0) {
            bOk = n == 0;
            break;
        }
        nPieceBegin += nPieceSize;
        nPieceSize = std::size_t(n);
        edit.Feed(std::string_view(buffer, nPieceSize));
        copyOut(edit.SettledUpTo());
    }
    if (!bOk)
        return false;
    edit.Finish();
    copyOut(nPieceBegin + nPieceSize);
    return bOk;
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
    const auto value = GetProfileStrings(section, {key}).front();
    return value ? ProfileIntOf(*value, nDefault) : nDefault;
}

std::string CProfileFile::GetProfileString(std::string_view section, std::string_view key,
                                           std::string_view strDefault) const
{
    auto value = GetProfileStrings(section, {key}).front();
    return value ? std::move(*value) : std::string(strDefault);
}

std::vector<std::optional<std::string>> CProfileFile::GetProfileStrings(
    std::string_view section, const std::vector<std::string_view>& keys) const
{
    std::vector<CProfileScan::Target> targets;
    targets.push_back(ProfileTargetOf(section, keys));
    CProfileScan scan(std::move(targets), true);
    std::vector<std::optional<std::string>> values(keys.size());
    int nError = 0;
    if (keys.empty() || (!ScanFile(m_strPath, scan, nError) && m_kept.empty()))
        return values;
    const std::vector<std::string>& found = scan.Targets().front().keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string_view key = TrimProfileText(keys[i]);
        for (std::size_t k = 0; k < found.size(); ++k) {
            if (SameProfileName(found[k], key) && scan.KeyFound(0, k))
                values[i] = std::string(ProfileValueOf(scan.RawValue(0, k)));
        }
        // What this copy wrote last counts, also while it waits for the lock.
        for (const ProfileEntry& entry : m_kept) {
            if (SameProfileName(TrimProfileText(entry.strSection), TrimProfileText(section))
                && SameProfileName(TrimProfileText(entry.strKey), key))
                values[i] = entry.strValue;
        }
    }
    return values;
}

bool CProfileFile::WriteProfileInt(std::string_view section, std::string_view key, int nValue)
{
    return WriteProfileString(section, key, std::to_string(nValue));
}

bool CProfileFile::WriteProfileString(std::string_view section, std::string_view key,
                                      std::string_view value)
{
    return WriteProfileEntries({{std::string(section), std::string(key), std::string(value)}});
}

bool CProfileFile::WriteProfileEntries(const std::vector<ProfileEntry>& entries)
{
    for (const ProfileEntry& entry : entries) {
        if (!CanHoldProfileEntry(entry.strSection, entry.strKey, entry.strValue))
            return false;
    }
    if (entries.empty())
        return true;
    // What is kept already goes with the new entries, older first: one write for all.
    const bool bWasKept = !m_kept.empty();
    m_kept.insert(m_kept.end(), entries.begin(), entries.end());
    const bool bWritten = WriteKeptEntries(m_lockPatience);
    if (!bWasKept && !m_kept.empty() && m_onKept)
        m_onKept();
    return bWritten;
}

void CProfileFile::SetLockPatience(std::chrono::milliseconds patience)
{
    m_lockPatience = patience;
}

void CProfileFile::SetOnKept(std::function<void()> onKept)
{
    m_onKept = std::move(onKept);
}

bool CProfileFile::HasKeptEntries() const
{
    return !m_kept.empty();
}

bool CProfileFile::WriteKeptEntries(std::chrono::milliseconds patience)
{
    if (m_kept.empty())
        return true;
    const EWrite result = WriteNow(m_kept, patience);
    if (result != EWrite::Busy)
        m_kept.clear();
    return result == EWrite::Written;
}

CProfileFile::EWrite CProfileFile::WriteNow(const std::vector<ProfileEntry>& entries,
                                            std::chrono::milliseconds patience) const
{
    if (!MakeFolders(SplitPath(m_strPath).strFolder))
        return EWrite::Failed;
    const std::optional<std::string> target = WriteTarget(m_strPath, nullptr);
    if (!target)
        return EWrite::Failed;
    // Another copy of the guide may be writing: its update must not be lost to ours.
    const CWriteLock lock(*target, patience);
    if (!lock.Locked())
        return lock.Busy() ? EWrite::Busy : EWrite::Failed;
    CSettingsInput input;
    int nError = 0;
    if (!input.Open(*target, nError) && nError != ENOENT)
        return EWrite::Failed;
    CReplacementFile output(*target);
    const bool bOk = output.Open(nullptr) && WriteEdited(input, entries, output)
        && output.Commit(nullptr);
    return bOk ? EWrite::Written : EWrite::Failed;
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
