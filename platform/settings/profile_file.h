// SPDX-License-Identifier: MIT
// The private settings file: "[Section]" lines and "Key=Value" lines, read and written the
// way the private profile functions do, with the file replaced atomically on every write.
#pragma once

#include "platform/settings/profile_text.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every call reads the file afresh, so edits made by another program meanwhile count; what is
// not a regular file at the path reads as a missing file. Reads and writes pass over the file
// a piece at a time: memory does not grow with the file, only with the lines looked at.
// Sections and keys match without regard to ASCII case; only the first section of a name is
// used and, in it, the first line of a key. Values are bytes: no escapes, no encoding; blanks
// around them are trimmed and one pair of matching quotes is removed.
class CProfileFile
{
public:
    explicit CProfileFile(std::string strPath);

    const std::string& Path() const;

    // The value's leading digits with an optional sign: "12abc" is 12, "abc" is 0, and a
    // number beyond 32 bits reads as the nearest value that fits. A missing file or key, or
    // an empty value, gives nDefault.
    int GetProfileInt(std::string_view section, std::string_view key, int nDefault) const;
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view strDefault) const;
    // The values of several keys of one section, read in one pass; none for a missing key.
    std::vector<std::optional<std::string>> GetProfileStrings(
        std::string_view section, const std::vector<std::string_view>& keys) const;

    // The key's line becomes "key=value"; every other line of the file stays as it was, byte
    // for byte. A link is followed to the regular file it leads to. False, with the file as it
    // was, when it could not be replaced: a read-only file, a dangling link or a link to
    // anything but a regular file, a folder, FIFO or device at the path; and when the text
    // cannot be held by one line: a line break anywhere, a section name with "]", a key with
    // "=" or opening with "[" or ";", or an empty key. False too while another copy of the
    // guide holds the write lock past the patience: then the write is kept (below).
    bool WriteProfileInt(std::string_view section, std::string_view key, int nValue);
    bool WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value);
    // Several values in one replacement of the file: all of them, or (false) none.
    bool WriteProfileEntries(const std::vector<ProfileEntry>& entries);

    // While another copy holds the write lock past the patience (3 s unless set), a write is
    // kept instead, SetOnKept's function is told, and reads give the kept values. WriteKeptEntries writes what is kept into the file as
    // it is then, so that only the keys this copy changed are changed; false while the lock
    // stays busy (the entries stay kept) or when the write failed (they are dropped).
    void SetLockPatience(std::chrono::milliseconds patience);
    void SetOnKept(std::function<void()> onKept);
    bool HasKeptEntries() const;
    bool WriteKeptEntries(std::chrono::milliseconds patience);

private:
    enum class EWrite { Written, Busy, Failed };
    EWrite WriteNow(const std::vector<ProfileEntry>& entries,
                    std::chrono::milliseconds patience) const;

    std::string m_strPath;
    std::chrono::milliseconds m_lockPatience = std::chrono::seconds(3);
    std::vector<ProfileEntry> m_kept;
    std::function<void()> m_onKept;
};

// $XDG_CONFIG_HOME (or ~/.config when unset, empty or not absolute) + "/" + exeBaseName +
// ".INI".
std::string DefaultProfilePath(std::string_view exeBaseName);
