// Main routine of the stand-alone application.
#include "core/ProductInfo.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", Zorpa::GetProductVersionFull().toUtf8().constData());
            return 0;
        }
    return 0;
}
