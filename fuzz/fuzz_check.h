// SPDX-License-Identifier: MIT
// What every fuzz target shares: its entry point, a check that stops the run on a broken
// property, and a private folder for targets that need files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__,      \
                         #condition);                                                      \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh folder under $TMPDIR (a memory file system keeps file-heavy targets fast), made
// once per process and left to the caller's clean-up of $TMPDIR.
std::string FuzzFolder();

// Writes bytes to path, replacing what was there; aborts when that fails.
void PutFile(const std::string& strPath, std::string_view bytes);
