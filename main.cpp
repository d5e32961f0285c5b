// SPDX-License-Identifier: MIT
#include "guide_app.h"

// The one application object, made before the entry point runs.
CGuideApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
