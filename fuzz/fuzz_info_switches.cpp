// SPDX-License-Identifier: MIT
// "--help" and "--version" among any arguments: the first of them is answered, with the
// program's name as its path gives it, and nothing else is ever taken for one.
#include "app/info_switches.h"
#include "fuzz/fuzz_check.h"
#include "platform/system/file_path.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The program's path, then the arguments, each ended by a zero byte.
    std::vector<std::string> words;
    const std::string_view input = AsText(data, size);
    for (std::size_t nStart = 0; nStart <= input.size();) {
        const std::size_t nZero = std::min(input.find('\0', nStart), input.size());
        words.emplace_back(input.substr(nStart, nZero - nStart));
        nStart = nZero + 1;
    }
    const std::string path = words.front();
    const std::vector<std::string> arguments(words.begin() + 1, words.end());

    const std::optional<std::string> answer = InfoSwitchAnswer(path, arguments);
    std::optional<std::string> first;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "--version") {
            first = argument;
            break;
        }
    }
    FUZZ_CHECK(answer.has_value() == first.has_value());
    if (!answer)
        return 0;
    FUZZ_CHECK(!answer->empty() && answer->back() == '\n');
    // Each answer is the same whatever else the command line holds.
    FUZZ_CHECK(InfoSwitchAnswer(path, {*first}) == answer);
    // Both name the program as its path does, whatever bytes that name holds.
    const std::string name = SplitPath(path).strStem;
    if (*first == "--version") {
        FUZZ_CHECK(answer->compare(0, name.size() + 1, name + " ") == 0);
        const std::string version = answer->substr(name.size() + 1);
        FUZZ_CHECK(version.find_first_of(" \n") == version.size() - 1 && version.size() > 1);
    } else {
        FUZZ_CHECK(answer->compare(0, 7 + name.size() + 2, "Usage: " + name + " [") == 0);
        FUZZ_CHECK(answer->find("  --version") != std::string::npos);
    }
    return 0;
}
