// SPDX-License-Identifier: MIT
#include "app/info_switches.h"

#include "platform/system/file_path.h"

namespace {

// One line of a two-column list: the name, then its text from column nColumn on.
std::string Row(const std::string& name, std::size_t nColumn, const char* pszText)
{
    // The two leading blanks count towards the column: "--help" uses 8 of 15 characters, so 7
    // blanks follow and its text lines up with the others.
    const std::size_t nUsed = 2 + name.size();
    // A name that reaches the column still gets one blank. The comparison comes first because the
    // unsigned subtraction would otherwise wrap to a huge count.
    return "  " + name + std::string(nUsed < nColumn ? nColumn - nUsed : 1, ' ') + pszText
           + "\n";
}

constexpr std::size_t kSwitchColumn = 15;
// With its indent the record pattern below takes 34 characters, which leaves three blanks before
// its text.
constexpr std::size_t kFileColumn = 37;

std::string UsageText(const std::string& strExeName)
{
    return "Usage: " + strExeName + " [-Embedding | -Automation] [FILE]\n"
           "The episode guide to Quenlar: Morvane, seasons 1 and 2.\n\n"
           + Row("FILE", kSwitchColumn,
                 "open this file as the guide's document; it is never read")
           + Row("-Embedding", kSwitchColumn,
                 "start without the splash screen and the Tip of the Day")
           + Row("-Automation", kSwitchColumn,
                 "the same; both may be written with \"/\" in place of \"-\"")
           + Row("--help", kSwitchColumn, "show this text and end")
           + Row("--version", kSwitchColumn, "show the version and end")
           + "Any other switch is ignored.\n\nFiles:\n"
           + Row("zizi32dt/ep101.dat ... ep222.dat", kFileColumn,
                 "the episode records, in the working folder")
           + Row("tips.txt", kFileColumn, "the tips, in the working folder")
           + Row("$XDG_CONFIG_HOME/" + strExeName + ".INI", kFileColumn,
                 "the tip settings (~/.config when unset)")
           + Row(strExeName + ".HLP", kFileColumn, "the online help, beside the program");
}

} // namespace

std::optional<std::string> InfoSwitchAnswer(const std::string& programPath,
                                            const std::vector<std::string>& arguments)
{
    // The name follows the path passed in, so the usage line, the settings file and the help file
    // are all printed under the same stem.
    const std::string strExeName = SplitPath(programPath).strStem;
    for (const std::string& argument : arguments) {
        // The whole argument must match, case included; a file name or another switch before it is
        // passed over.
        if (argument == "--help")
            return UsageText(strExeName);
        if (argument == "--version")
            return strExeName + " " FABLOR_VERSION "\n";
    }
    return std::nullopt;
}
