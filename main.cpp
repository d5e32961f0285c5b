// SPDX-License-Identifier: MIT
#include "app/guide_app.h"
#include "app/info_switches.h"

#include <cstdio>

// The one application object, made before the entry point runs.
CGuideApp theApp;

int main(int argc, char** argv)
{
    // Answered before any display is opened.
    if (const auto answer = InfoSwitchAnswer(argc > 0 && argv[0] ? argv[0] : "fablor",
                                             {argv + (argc > 0), argv + argc})) {
        const bool bWritten = std::fputs(answer->c_str(), stdout) >= 0;
        return bWritten && std::fflush(stdout) == 0 ? 0 : 1;
    }
    return AfxWinMain(argc, argv);
}
