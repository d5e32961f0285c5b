// SPDX-License-Identifier: MIT
#include "guide/episode_record.h"

#include "platform/system/regular_file.h"
#include "res/message_texts.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

#include <sys/file.h>
#include <unistd.h>

namespace {

// Reads up to size bytes; on a plain file only the end of the file makes a read come back
// short, so this gives the same bytes as one read per field would.
bool ReadUpTo(int fd, char* buffer, std::size_t size, std::size_t& nRead)
{
    nRead = 0;
    while (nRead < size) {
        const ssize_t n = ::read(fd, buffer + nRead, size - nRead);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        nRead += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadRecordBytes(const char* pszPath, char* buffer, std::size_t& nRead)
{
    // Never waits: not for a lock held elsewhere, nor for a writer to a FIFO left at the
    // path. What is not a regular file there (a FIFO, a device, a folder) is no record.
    // Closing the file on the way out also drops the lock.
    CRegularFile file;
    if (file.Open(pszPath) != CRegularFile::EOpen::Opened)
        return false;
    if (::flock(file.Descriptor(), LOCK_EX | LOCK_NB) != 0)
        return false;
    return ReadUpTo(file.Descriptor(), buffer, kEpisodeRecordSize, nRead);
}

} // namespace

std::string EpisodeRecordPath(int nRecordFileNumber)
{
    return "zizi32dt\\ep" + std::to_string(nRecordFileNumber) + ".dat";
}

EpisodeRecordLoad LoadEpisodeRecord(int nRecordFileNumber)
{
    // Built in place: this runs each time the episode window opens.
    constexpr std::string_view kFolder = "zizi32dt/ep";
    constexpr std::string_view kExtension = ".dat";
    constexpr std::size_t kMaxDigits = 11;  // "-2147483648"
    char szPath[kFolder.size() + kMaxDigits + kExtension.size() + 1];
    char* pEnd = std::copy(kFolder.begin(), kFolder.end(), szPath);
    pEnd = std::to_chars(pEnd, pEnd + kMaxDigits, nRecordFileNumber).ptr;
    *std::copy(kExtension.begin(), kExtension.end(), pEnd) = '\0';
    char buffer[kEpisodeRecordSize];
    std::size_t nRead = 0;
    if (!ReadRecordBytes(szPath, buffer, nRead))
        return EpisodeRecordFailure{EpisodeRecordPath(nRecordFileNumber)};
    return EpisodeRecordFromBytes(std::string_view(buffer, nRead));
}

EpisodeRecord EpisodeRecordFromBytes(std::string_view bytes)
{
    EpisodeRecord record;
    // The first field starts out as one blank, which a single byte read over it replaces;
    // the fields past the end of the file stay as they started.
    if (bytes.empty())
        record.fields[0].assign(1, ' ');
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const std::size_t nStart = i * kEpisodeFieldSize;
        if (nStart >= bytes.size())
            break;
        const std::string_view field = bytes.substr(nStart, kEpisodeFieldSize);
        record.fields[i].assign(field.substr(0, field.find('\0')));
    }
    return record;
}

std::string FileReadErrorText(const EpisodeRecordFailure& failure)
{
    std::string text = kFileReadErrorText;
    text += '\\';
    text += failure.strPath;
    return text;
}
