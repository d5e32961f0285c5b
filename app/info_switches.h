// SPDX-License-Identifier: MIT
// "--help" and "--version": answered on standard output before any window is made. The
// program's own switches take one dash or a slash, so these two never clash with them.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The text to print for the first of the two among the arguments after the program's
// path; none when neither is there (the program then starts as usual).
std::optional<std::string> InfoSwitchAnswer(const std::string& programPath,
                                            const std::vector<std::string>& arguments);
