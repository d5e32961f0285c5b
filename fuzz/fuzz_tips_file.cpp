// SPDX-License-Identifier: MIT
// The tips reader with its settings: any tips file, any stored place and time stamp.
// Input: 4 bytes of FilePos (little end first), one byte that says whether the stored stamp
// is the file's own (even) or the next bytes up to a zero byte (odd), then the tips file.
#include "fuzz/fuzz_check.h"
#include "platform/settings/profile_file.h"
#include "tips/time_stamp_text.h"
#include "tips/tips_file.h"

#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxTip = 999;

std::string StampOf(const std::string& strPath)
{
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    std::string stamp = FileTimeStampText(fd);
    ::close(fd);
    return stamp;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    std::uint32_t nRawPos = 0;
    for (int i = 0; i < 4; ++i)
        nRawPos |= std::uint32_t(data[i]) << (8 * i);
    const bool bOwnStamp = (data[4] & 1) == 0;
    std::string_view rest = AsText(data + 5, size - 5);
    std::string storedStamp;
    if (!bOwnStamp) {
        const std::size_t nEnd = std::min(rest.find('\0'), rest.size());
        storedStamp = rest.substr(0, nEnd);
        rest.remove_prefix(std::min(nEnd + 1, rest.size()));
    }

    const std::string folder = FuzzFolder();
    const std::string tipsPath = folder + "/tips.txt";
    const std::string iniPath = folder + "/fablor.INI";
    PutFile(tipsPath, rest);
    if (bOwnStamp)
        storedStamp = StampOf(tipsPath);
    // Written by hand: a stored stamp may hold anything, line breaks too.
    PutFile(iniPath, "[Tip]\nFilePos=" + std::to_string(std::int32_t(nRawPos))
                         + "\nTimeStamp=" + storedStamp + "\n");

    CProfileFile profile(iniPath);
    int nMessages = 0;
    {
        CTipsFile tips(profile, [&nMessages](UINT) { ++nMessages; }, tipsPath);
        tips.LoadShowAtStartup();
        std::string text;
        tips.OpenTipsFile(text);
        FUZZ_CHECK(tips.HasTipsFile());
        for (int i = 0; i < 4; ++i) {
            FUZZ_CHECK(text.size() <= kMaxTip || nMessages > 0);
            FUZZ_CHECK(std::memchr(text.data(), '\0', text.size()) == nullptr);
            tips.ReadNextTip(text);
        }
        tips.CloseTipsFile();
    }
    // The place stored is a place in the file.
    const int nPos = profile.GetProfileInt("Tip", "FilePos", -1);
    FUZZ_CHECK(nPos >= 0 && std::size_t(nPos) <= rest.size());
    FUZZ_CHECK(nMessages <= 1);
    return 0;
}
