// SPDX-License-Identifier: MIT
// The three subcommands of fablor-records; each returns the process's exit status.
#pragma once

#include <filesystem>
#include <ostream>

// Writes ep101.dat ... ep222.dat from the source, or nothing at all when the source has
// a fault or a file cannot be written.
int RunCompile(const std::filesystem::path& source, const std::filesystem::path& outDir,
               std::ostream& err);

int RunPrint(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// One line per problem of the folder's 41 record files.
int RunCheck(const std::filesystem::path& dir, std::ostream& err);
