// SPDX-License-Identifier: MIT
// Run at build time: writes the splash picture, drawn, as a C++ source that holds its
// pixels, so that the program carries the picture ready-made and no start draws it.
// Usage: render_picture OUTPUT.cpp
#include "res/splash_picture.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const QImage picture = SplashPicture();
    if (picture.isNull() || picture.width() != kSplashPictureWidth
        || picture.height() != kSplashPictureHeight) {
        std::fprintf(stderr, "%s: the splash picture could not be drawn\n", argv[0]);
        return 1;
    }
    std::FILE* pFile = std::fopen(argv[1], "w");
    if (!pFile) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("// Written by render_picture at build time; not to be edited.\n"
               "#include \"res/splash_picture.h\"\n\n"
               "alignas(4) extern const unsigned char "
               "kSplashPicturePixels[kSplashPictureWidth * kSplashPictureHeight] = {\n",
               pFile);
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* pRow = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            std::fprintf(pFile, "%u,%s", unsigned(pRow[x]), x % 32 == 31 ? "\n" : "");
        std::fputc('\n', pFile);
    }
    std::fputs("};\n", pFile);
    const bool bWritten = std::ferror(pFile) == 0;
    if (std::fclose(pFile) != 0 || !bWritten) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
