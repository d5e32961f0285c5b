// SPDX-License-Identifier: MIT
// The settings unit: any bytes as the settings file, one key read and written. Every line but
// the key's own stays byte for byte; new lines are only the key's and its section's.
// Input: one byte that picks section, key and value, then the file.
#include "fuzz/fuzz_check.h"
#include "platform/settings/profile_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr std::string_view kSections[] = {"Tip", "tip", "Other", " Tip "};
constexpr std::string_view kKeys[] = {"FilePos", "filepos", "StartUp", "New Key"};

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t nEnd = std::min(text.find('\n'), text.size() - 1) + 1;
        lines.push_back(text.substr(0, nEnd));
        text.remove_prefix(nEnd);
    }
    return lines;
}

std::string ReadAll(const std::string& strPath)
{
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, std::size_t(n));
    ::close(fd);
    return text;
}

std::string_view WithoutLineEnd(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view section = kSections[data[0] & 3];
    const std::string_view key = kKeys[(data[0] >> 2) & 3];
    const int nValue = int(data[0] >> 4) - 8;
    const std::string_view before = AsText(data + 1, size - 1);

    const std::string path = FuzzFolder() + "/fablor.INI";
    PutFile(path, before);
    CProfileFile profile(path);
    profile.GetProfileString(section, key, "");
    profile.GetProfileInt(section, "StartUp", 0);

    FUZZ_CHECK(profile.WriteProfileInt(section, key, nValue));
    FUZZ_CHECK(profile.GetProfileInt(section, key, 12345) == nValue);
    const std::string after = ReadAll(path);

    // Lines in common at the start and at the end; what lies between is the edit.
    const std::vector<std::string_view> oldLines = Lines(before);
    const std::vector<std::string_view> newLines = Lines(after);
    std::size_t nHead = 0;
    while (nHead < oldLines.size() && nHead < newLines.size()
           && oldLines[nHead] == newLines[nHead])
        ++nHead;
    std::size_t nTail = 0;
    while (nTail < oldLines.size() - nHead && nTail < newLines.size() - nHead
           && oldLines[oldLines.size() - 1 - nTail] == newLines[newLines.size() - 1 - nTail])
        ++nTail;
    const std::size_t nOldEdit = oldLines.size() - nHead - nTail;
    const std::size_t nNewEdit = newLines.size() - nHead - nTail;
    // At most one old line goes: the key's, or a last line that gains its line end.
    FUZZ_CHECK(nOldEdit <= 1);
    const std::string keyLine = std::string(key) + '=' + std::to_string(nValue);
    std::string_view name = section;
    name.remove_prefix(name.find_first_not_of(' '));
    name = name.substr(0, name.find(' '));
    // Appended: GCC 12 warns falsely at -O3 on a literal added to a temporary string.
    std::string sectionLine = "[";
    sectionLine += name;
    sectionLine += ']';
    bool bOldLineKept = nOldEdit == 0;
    for (std::size_t i = nHead; i < nHead + nNewEdit; ++i) {
        const std::string_view line = WithoutLineEnd(newLines[i]);
        const std::string_view oldLine = nOldEdit == 1 ? oldLines[nHead] : std::string_view();
        const std::string_view gained = newLines[i].substr(
            std::min(oldLine.size(), newLines[i].size()));
        const bool bGainedEnd = nOldEdit == 1 && oldLine.back() != '\n'
            && newLines[i].substr(0, oldLine.size()) == oldLine
            && (gained == "\n" || gained == "\r\n");
        bOldLineKept = bOldLineKept || bGainedEnd;
        FUZZ_CHECK(line == keyLine || line == sectionLine || line.empty() || bGainedEnd);
    }
    // Otherwise the line that went was a key's line.
    FUZZ_CHECK(bOldLineKept || oldLines[nHead].find('=') != std::string_view::npos);
    return 0;
}
