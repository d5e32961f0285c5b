// SPDX-License-Identifier: MIT
// The atomic writer's reading of the entries beside a file: it must claim an entry only when
// a writer of that very file could have made it, and read back the process id every name it
// makes holds, whatever the file is called.
#include "fuzz/fuzz_check.h"
#include "platform/system/atomic_file.h"

#include <algorithm>
#include <cstring>

namespace {

bool AllDigits(std::string_view text)
{
    return !text.empty()
           && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is the file's name, a zero byte, then an entry of its folder.
    const std::string_view input = AsText(data, size);
    const std::size_t nZero = input.find('\0');
    const std::string name(input.substr(0, nZero));
    const std::string entry(nZero == std::string_view::npos ? "" : input.substr(nZero + 1));

    if (const std::optional<int> owner = TemporaryOwner(entry, name)) {
        const std::string_view tail = std::string_view(entry).substr(1 + name.size());
        FUZZ_CHECK(entry[0] == '.' && entry.compare(1, name.size(), name) == 0);
        FUZZ_CHECK(tail.substr(0, 5) == ".tmp-" || tail.substr(0, 5) == ".old-");
        std::string_view digits = tail.substr(5, tail.size() - 5 - 7);
        FUZZ_CHECK(tail[tail.size() - 7] == '-' && AllDigits(digits));
        // Leading zeros are read past, as no writer makes them; the number fits an int.
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
        FUZZ_CHECK(digits.size() <= 9 && *owner == std::stoi(std::string(digits)));
    }

    // What a writer with some process id makes for this name, its six random characters
    // taken from the entry, is always its own.
    int pid = 0;
    std::memcpy(&pid, entry.data(), std::min(entry.size(), sizeof pid));
    pid = int(unsigned(pid) % 4194305u); // the kernel's largest process id, and 0
    std::string random = entry.substr(std::min(entry.size(), sizeof pid), 6);
    random.resize(6, 'X');
    for (const char* pszTag : {".tmp-", ".old-"}) {
        const std::string made = "." + name + pszTag + std::to_string(pid) + "-" + random;
        FUZZ_CHECK(TemporaryOwner(made, name) == pid);
        // Nor is it taken for the temporary of a file whose name is one character longer.
        FUZZ_CHECK(!TemporaryOwner(made, name + pszTag[1]));
    }
    return 0;
}
