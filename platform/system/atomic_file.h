// SPDX-License-Identifier: MIT
// Replacing files whole: a reader, a crash or a full disk sees the old files or the new ones,
// never a part of either, and nothing is replaced that the writer does not own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FileReplacement
{
    std::string strPath;
    std::string bytes;
};

// The file a write to strPath replaces: strPath itself when nothing is there yet or a regular
// file is; the file a link leads to when that is a regular file. None, with the reason in
// *pstrError, for a dangling link, a link to anything else, a FIFO, a device or a socket, and
// for a file without write permission for its owner or for us.
std::optional<std::string> WriteTarget(const std::string& strPath, std::string* pstrError);

// Writes every file beside its target, flushes them to the disk, then renames them over the
// targets. Either every target holds its new bytes, or (false, with the reason) every target
// is as it was. An existing target keeps its permissions; a new one gets 0666 less the umask.
// Temporaries left by writers that were killed are removed on the way.
bool ReplaceFiles(const std::vector<FileReplacement>& files, std::string* pstrError);

// One file replaced by bytes written in pieces, so that a large file is never held whole: a
// temporary beside the target takes them, and Commit flushes it to the disk and renames it
// over the target (the folder is not flushed: after a crash just then the old file may be
// back, whole). Until then the target is as it was; a replacement never committed leaves
// nothing behind. The target is one that WriteTarget gave.
class CReplacementFile
{
public:
    explicit CReplacementFile(std::string strTarget);
    ~CReplacementFile();
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    bool Open(std::string* pstrError);
    // A failed write makes Commit fail.
    void Write(std::string_view bytes);
    bool Commit(std::string* pstrError);

private:
    void Discard();

    std::string m_strTarget;
    std::string m_strTemporary;
    int m_fd = -1;
    int m_nError = 0;
};

// The process id in the name of a temporary or backup that a writer of the file named strName
// leaves beside it (".NAME.tmp-PID-XXXXXX" or ".NAME.old-PID-XXXXXX"); none for any other
// entry, so that only what a writer of that file made is ever removed.
std::optional<int> TemporaryOwner(const std::string& strEntry, const std::string& strName);
