// SPDX-License-Identifier: MIT
#include "fuzz/fuzz_check.h"

#include <fcntl.h>
#include <unistd.h>

std::string FuzzFolder()
{
    static const std::string s_folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        // A relative TMPDIR counts as unset, so the path still holds after a target changes its
        // working folder.
        std::string strTemplate = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp")
            + "/fablor-fuzz-XXXXXX";
        // mkdtemp fills in the X's in place, so strTemplate then holds the real path.
        FUZZ_CHECK(::mkdtemp(strTemplate.data()) != nullptr);
        return strTemplate;
    }();
    return s_folder;
}

void PutFile(const std::string& strPath, std::string_view bytes)
{
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    FUZZ_CHECK(fd >= 0);
    // write may take only part of the bytes; empty input skips the loop and leaves an empty file.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        FUZZ_CHECK(n > 0);
        bytes.remove_prefix(std::size_t(n));
    }
    FUZZ_CHECK(::close(fd) == 0);
}
