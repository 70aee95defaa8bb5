/*
 * Replaces the file name in the target of /proc/self/exe with the given one and calls execv, which
 * returns only on failure.
 */
#include "ProgramHandOver.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

int ImgProbe::HandOverTo(const char* name, char** argv)
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) {
        std::fprintf(stderr, "cannot find this program: %s\n", std::strerror(errno));
        return 1;
    }
    // readlink adds no terminator; one byte was kept free for it.
    self[n] = 0;
    std::string path(self);
    path.erase(path.rfind('/') + 1);
    path += name;
    argv[0] = path.data();
    execv(path.c_str(), argv);
    std::fprintf(stderr, "cannot run %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}
