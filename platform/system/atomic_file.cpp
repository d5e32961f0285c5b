// SPDX-License-Identifier: MIT
#include "platform/system/atomic_file.h"

#include "platform/system/file_path.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Replaces files by writing the new bytes to a hidden temporary in the target's own folder,
// flushing it and renaming it over the target, since a rename within one file system swaps the
// name in one step. ReplaceFiles does this for a group: all temporaries first, then hard-linked
// backups, then the renames, undone in reverse when one fails. CReplacementFile does it for one
// file, in the order Open, Write, Commit. The temporary names carry the writer's process id, so
// either path first clears what dead writers left for the same target.
constexpr char kTemporaryTag[] = ".tmp-";
constexpr char kBackupTag[] = ".old-";
constexpr std::size_t kTagSize = sizeof kTemporaryTag - 1;
constexpr std::size_t kRandomSize = 6; // what mkostemp fills in

void SetError(std::string* pstrError, const std::string& strPath, const std::string& strReason)
{
    if (pstrError != nullptr)
        *pstrError = strPath + ": " + strReason;
}

// Signal 0 sends nothing and only checks the process. A failure other than ESRCH, such as EPERM
// for another user's process, counts as alive, so its temporary is kept.
bool IsAlive(pid_t pid)
{
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

void RemoveStaleTemporaries(const std::string& strFolder, const std::string& strName)
{
    DIR* pDir = ::opendir(strFolder.c_str());
    if (pDir == nullptr)
        return;
    while (const dirent* pEntry = ::readdir(pDir)) {
        const std::optional<int> owner = TemporaryOwner(pEntry->d_name, strName);
        if (owner && !IsAlive(*owner))
            ::unlinkat(::dirfd(pDir), pEntry->d_name, 0);
    }
    ::closedir(pDir);
}

// For "/d/a.txt", the tag ".tmp-" and process 42 this gives "/d/.a.txt.tmp-42-XXXXXX". Staying in
// the same folder is what lets the later rename work, and TemporaryOwner parses this very shape,
// so the two must change together.
std::string TemporaryTemplate(const std::string& strTarget, const char* pszTag)
{
    const PathParts parts = SplitPath(strTarget);
    return parts.strFolder + "/." + parts.strName + pszTag + std::to_string(::getpid())
        + "-XXXXXX";
}

mode_t NewFileMode()
{
    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A write may take only part of the bytes, so the loop resumes after those already taken and
// retries a call that a signal interrupted. Empty input succeeds without a call.
bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t nDone = 0;
    while (nDone < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + nDone, bytes.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        nDone += static_cast<std::size_t>(n);
    }
    return true;
}

// An empty temporary beside the target, with the target's permissions and, where we may,
// its owner.
int CreateTemporary(const std::string& strTarget, std::string& rstrTemporary,
                    std::string* pstrError)
{
    struct stat old = {};
    const bool bHadFile = ::stat(strTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    rstrTemporary = TemporaryTemplate(strTarget, kTemporaryTag);
    const int fd = ::mkostemp(rstrTemporary.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(pstrError, strTarget, std::strerror(errno));
        return -1;
    }
    // mkostemp creates the file with mode 0600, hence the explicit mode here.
    bool bOk = ::fchmod(fd, bHadFile ? old.st_mode & 07777 : NewFileMode()) == 0;
    // A change of owner can clear the set-user-ID and set-group-ID bits, so the mode is applied
    // again after it.
    if (bOk && bHadFile) {
        struct stat mine = {};
        // Best effort: only the owner or the superuser may hand the file back.
        if (::fstat(fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)
            && ::fchown(fd, old.st_uid, old.st_gid) == 0)
            bOk = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    if (!bOk) {
        SetError(pstrError, strTarget, std::strerror(errno));
        ::close(fd);
        ::unlink(rstrTemporary.c_str());
        return -1;
    }
    return fd;
}

// Flushes and closes the temporary; on failure removes it.
bool FinishTemporary(int fd, const std::string& strTarget, const std::string& strTemporary,
                     int nError, std::string* pstrError)
{
    // nError brings in an earlier write error, and the first error is the one reported: a later
    // failure of close does not replace it.
    bool bOk = nError == 0;
    if (bOk && ::fsync(fd) != 0) {
        bOk = false;
        nError = errno;
    }
    if (::close(fd) != 0 && bOk) {
        bOk = false;
        nError = errno;
    }
    if (!bOk) {
        SetError(pstrError, strTarget, std::strerror(nError != 0 ? nError : EIO));
        ::unlink(strTemporary.c_str());
    }
    return bOk;
}

// The new bytes in a temporary beside the target, on the disk, with the target's permissions.
std::optional<std::string> WriteTemporary(const std::string& strTarget, const std::string& bytes,
                                          std::string* pstrError)
{
    std::string temp;
    const int fd = CreateTemporary(strTarget, temp, pstrError);
    if (fd < 0)
        return std::nullopt;
    errno = 0;
    const int nError = WriteAll(fd, bytes) ? 0 : (errno != 0 ? errno : EIO);
    if (!FinishTemporary(fd, strTarget, temp, nError, pstrError))
        return std::nullopt;
    return temp;
}

// A second name for the old file, so that it can be put back if a later rename fails.
std::optional<std::string> LinkBackup(const std::string& strTarget)
{
    std::string backup = TemporaryTemplate(strTarget, kBackupTag);
    // mkostemp only finds an unused name here: link refuses a name that exists, so the empty file
    // is removed before the link is made. The link shares the old file's data, so nothing is
    // copied.
    const int fd = ::mkostemp(backup.data(), O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    ::unlink(backup.c_str());
    if (::link(strTarget.c_str(), backup.c_str()) != 0)
        return std::nullopt;
    return backup;
}

void SyncFolder(const std::string& strFolder)
{
    const int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

struct CPlannedFile
{
    std::string strTarget;
    // Cleared once renamed, so that RemoveAll leaves it alone.
    std::string strTemporary;
    std::optional<std::string> backup; // none when there was no old file
    bool bHadFile = false;
};

void RemoveAll(const std::vector<CPlannedFile>& plan)
{
    for (const CPlannedFile& file : plan) {
        if (!file.strTemporary.empty())
            ::unlink(file.strTemporary.c_str());
        if (file.backup)
            ::unlink(file.backup->c_str());
    }
}

} // namespace

std::optional<int> TemporaryOwner(const std::string& strEntry, const std::string& strName)
{
    // Traced for the entry ".a.txt.tmp-42-abcdef" and the name "a.txt": nPrefix is 1 + 5 + 5 = 11,
    // the size is 20, nDash is 20 - 6 - 1 = 13, and the digits at 11 and 12 give 42.
    const std::size_t nPrefix = 1 + strName.size() + kTagSize;
    if (strEntry.size() < nPrefix + 2 + kRandomSize || strEntry[0] != '.'
        || strEntry.compare(1, strName.size(), strName) != 0)
        return std::nullopt;
    const std::string tag = strEntry.substr(1 + strName.size(), kTagSize);
    if (tag != kTemporaryTag && tag != kBackupTag)
        return std::nullopt;
    const std::size_t nDash = strEntry.size() - kRandomSize - 1;
    if (strEntry[nDash] != '-' || nDash == nPrefix)
        return std::nullopt;
    int pid = 0;
    for (std::size_t i = nPrefix; i < nDash; ++i) {
        // The bound is checked before the multiplication: 99999999 can still take one digit and
        // give 999999999, which fits an int; anything larger is refused.
        if (strEntry[i] < '0' || strEntry[i] > '9' || pid > 99999999)
            return std::nullopt;
        pid = pid * 10 + (strEntry[i] - '0');
    }
    return pid;
}

std::optional<std::string> WriteTarget(const std::string& strPath, std::string* pstrError)
{
    struct stat st = {};
    // lstat looks at the link itself, so a dangling link does not pass for a missing file;
    // realpath then fails on it.
    if (::lstat(strPath.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return strPath;
        SetError(pstrError, strPath, std::strerror(errno));
        return std::nullopt;
    }
    std::string target = strPath;
    if (S_ISLNK(st.st_mode)) {
        char* pszReal = ::realpath(strPath.c_str(), nullptr);
        if (pszReal == nullptr || ::stat(pszReal, &st) != 0 || !S_ISREG(st.st_mode)) {
            std::free(pszReal);
            SetError(pstrError, strPath, "a link that does not lead to a regular file");
            return std::nullopt;
        }
        target = pszReal;
        std::free(pszReal);
    }
    // A folder passes: renaming a file over it fails, so it is never replaced either.
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        SetError(pstrError, strPath, "not a regular file");
        return std::nullopt;
    }
    // A rename needs write permission on the folder only, so a read-only file would be replaced
    // without this check. The owner's bit is tested apart because access lets the superuser write
    // regardless of it.
    if (S_ISREG(st.st_mode)
        && ((st.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        SetError(pstrError, strPath, "read-only");
        return std::nullopt;
    }
    return target;
}

bool ReplaceFiles(const std::vector<FileReplacement>& files, std::string* pstrError)
{
    std::vector<CPlannedFile> plan;
    plan.reserve(files.size());
    std::set<std::string> folders;
    for (const FileReplacement& file : files) {
        const std::optional<std::string> target = WriteTarget(file.strPath, pstrError);
        if (!target) {
            RemoveAll(plan);
            return false;
        }
        const PathParts parts = SplitPath(*target);
        RemoveStaleTemporaries(parts.strFolder, parts.strName);
        const std::optional<std::string> temporary = WriteTemporary(*target, file.bytes,
                                                                    pstrError);
        if (!temporary) {
            RemoveAll(plan);
            return false;
        }
        struct stat st = {};
        plan.push_back({*target, *temporary, std::nullopt,
                        ::lstat(target->c_str(), &st) == 0 && S_ISREG(st.st_mode)});
        folders.insert(parts.strFolder);
    }
    // One file needs no backup: its rename alone is all or nothing.
    if (plan.size() > 1) {
        for (CPlannedFile& file : plan) {
            if (!file.bHadFile)
                continue;
            file.backup = LinkBackup(file.strTarget);
            if (!file.backup) {
                SetError(pstrError, file.strTarget, "cannot keep the old file");
                RemoveAll(plan);
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (::rename(plan[i].strTemporary.c_str(), plan[i].strTarget.c_str()) == 0) {
            plan[i].strTemporary.clear();
            continue;
        }
        SetError(pstrError, plan[i].strTarget, std::strerror(errno));
        // Puts back what the earlier renames replaced, newest first.
        for (std::size_t j = i; j-- > 0;) {
            // With i = 2, j takes 1 and then 0. A target that did not exist before is deleted,
            // since there is no old file to put back.
            if (!plan[j].bHadFile)
                ::unlink(plan[j].strTarget.c_str());
            // A backup that cannot go back is the only copy of the old file: it stays.
            else if (plan[j].backup)
                ::rename(plan[j].backup->c_str(), plan[j].strTarget.c_str());
            // Either the rename used the backup's name up or the backup must stay, so RemoveAll
            // must not unlink it.
            plan[j].backup.reset();
        }
        RemoveAll(plan);
        for (const std::string& folder : folders)
            SyncFolder(folder);
        return false;
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
    // Only backups are left to remove by now. They go after the flush, so that the old data keeps
    // a name until then.
    RemoveAll(plan);
    return true;
}

CReplacementFile::CReplacementFile(std::string strTarget) : m_strTarget(std::move(strTarget))
{
}

CReplacementFile::~CReplacementFile()
{
    Discard();
}

// m_fd doubles as the mark that an uncommitted temporary exists, so a second call does nothing,
// and neither does one after Commit.
void CReplacementFile::Discard()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    ::unlink(m_strTemporary.c_str());
    m_fd = -1;
}

bool CReplacementFile::Open(std::string* pstrError)
{
    Discard();
    const PathParts parts = SplitPath(m_strTarget);
    RemoveStaleTemporaries(parts.strFolder, parts.strName);
    m_nError = 0;
    m_fd = CreateTemporary(m_strTarget, m_strTemporary, pstrError);
    return m_fd >= 0;
}

void CReplacementFile::Write(std::string_view bytes)
{
    // After the first error the rest is dropped, as the file already has a gap; Commit reports the
    // kept error.
    if (m_fd < 0 || m_nError != 0)
        return;
    errno = 0;
    if (!WriteAll(m_fd, bytes))
        m_nError = errno != 0 ? errno : EIO;
}

bool CReplacementFile::Commit(std::string* pstrError)
{
    if (m_fd < 0)
        return false;
    // Taken out first, so that the destructor neither closes this descriptor again nor unlinks the
    // temporary's name a second time.
    const int fd = std::exchange(m_fd, -1);
    if (!FinishTemporary(fd, m_strTarget, m_strTemporary, m_nError, pstrError))
        return false;
    // The rename alone is all or nothing; the folder is not flushed as well, which would only
    // make the new bytes outlive a crash in the next moment, at the cost of a second commit
    // of the file system's journal on every write.
    if (::rename(m_strTemporary.c_str(), m_strTarget.c_str()) != 0) {
        SetError(pstrError, m_strTarget, std::strerror(errno));
        ::unlink(m_strTemporary.c_str());
        return false;
    }
    return true;
}
