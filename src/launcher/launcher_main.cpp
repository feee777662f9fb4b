// What the user runs as norvel-iptv or norvel-inspect: sets up the environment the
// program's malloc reads at its start (huge pages, see runtime/malloc_tuning.h) and
// executes the program, NORVEL_PROGRAM beside this file (the build tree) or in the
// installed app's own folder, in its place. Loads nothing but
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
    const std::string path(self, size_t(length));
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    std::string program = folder + NORVEL_PROGRAM;
    if (access(program.c_str(), X_OK) != 0)
        program = folder + NORVEL_INSTALLED_PROGRAM_DIR + '/' + NORVEL_PROGRAM;

    addHugePageTunables();
    // argv[0] stays as the user typed it: process lists and messages show the launcher's name.
    execv(program.c_str(), argv);
    std::fprintf(stderr, "%s: cannot start %s: %s\n", argv[0], program.c_str(), std::strerror(errno));
    return 127;
}
