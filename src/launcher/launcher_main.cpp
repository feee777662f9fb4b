// What the user runs as norvel-iptv or norvel-inspect: sets up the environment the
// program's malloc reads at its start (huge pages, see runtime/malloc_tuning.h) and
// executes the program, NORVEL_PROGRAM beside this file, in its place. Loads nothing but
// the C library, so the switch costs no second start of the program's 130 libraries.
#include "runtime/malloc_tuning.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

int main(int, char **argv)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0 || size_t(length) >= sizeof self - 1) {
        std::fprintf(stderr, "%s: cannot find where it is installed (/proc/self/exe)\n", argv[0]);
        return 127;
    }
    std::string program(self, size_t(length));
    program.replace(program.rfind('/') + 1, std::string::npos, NORVEL_PROGRAM);

    addHugePageTunables();
    // argv[0] stays as the user typed it: process lists and messages show the launcher's name.
    execv(program.c_str(), argv);
    std::fprintf(stderr, "%s: cannot start %s: %s\n", argv[0], program.c_str(), std::strerror(errno));
    return 127;
}
