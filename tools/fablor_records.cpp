// SPDX-License-Identifier: MIT
// fablor-records: compiles the guide's content into record files, prints one, checks a
// folder of them against the catalogue.
#include "tools/record_commands.h"

#include <iostream>
#include <string_view>

namespace {

constexpr char kUsage[] = "usage: fablor-records compile SOURCE OUTDIR\n"
                          "       fablor-records print FILE\n"
                          "       fablor-records check DIR\n";

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "compile" && argc == 4)
        return RunCompile(argv[2], argv[3], std::cerr);
    if (command == "print" && argc == 3)
        return RunPrint(argv[2], std::cout, std::cerr);
    if (command == "check" && argc == 3)
        return RunCheck(argv[2], std::cerr);
    std::cerr << kUsage;
    return 2;
}
