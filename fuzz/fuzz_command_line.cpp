// SPDX-License-Identifier: MIT
// The command-line parser: any arguments, split at zero bytes.
#include "fuzz/fuzz_check.h"
#include "platform/startup/command_line.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    std::string_view text = AsText(data, size);
    while (!text.empty() && arguments.size() < 64) {
        const std::size_t nEnd = std::min(text.find('\0'), text.size());
        arguments.emplace_back(text.substr(0, nEnd));
        text.remove_prefix(std::min(nEnd + 1, text.size()));
    }
    CCommandLineInfo info;
    ParseCommandLine(info, arguments);
    // A named document is opened, never a new one made instead.
    FUZZ_CHECK(info.m_strFileName.empty() || info.m_nShellCommand == CCommandLineInfo::FileOpen);
    FUZZ_CHECK(info.m_bShowSplash == (!info.m_bRunEmbedded && !info.m_bRunAutomated));
    return 0;
}
