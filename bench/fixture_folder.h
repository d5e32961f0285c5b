// SPDX-License-Identifier: MIT
// A folder of its own for a benchmark's fixture files, removed when the run ends.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

class CFixtureFolder
{
public:
    // pattern: the folder's path ending in XXXXXX, which mkdtemp makes unique.
    explicit CFixtureFolder(std::string pattern)
    {
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~CFixtureFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    CFixtureFolder(const CFixtureFolder&) = delete;
    CFixtureFolder& operator=(const CFixtureFolder&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
