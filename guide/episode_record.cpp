// SPDX-License-Identifier: MIT
#include "guide/episode_record.h"

#include "platform/system/regular_file.h"
#include "res/message_texts.h"

#include <cerrno>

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

// "zizi32dt" and the file's name, joined by the separator.
std::string RecordPath(int nRecordFileNumber, char cSeparator)
{
    return "zizi32dt" + std::string(1, cSeparator) + "ep" + std::to_string(nRecordFileNumber)
           + ".dat";
}

} // namespace

std::string EpisodeRecordPath(int nRecordFileNumber)
{
    return RecordPath(nRecordFileNumber, '\\');
}

EpisodeRecordLoad LoadEpisodeRecord(int nRecordFileNumber)
{
    char buffer[kEpisodeRecordSize];
    std::size_t nRead = 0;
    if (!ReadRecordBytes(RecordPath(nRecordFileNumber, '/').c_str(), buffer, nRead))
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
