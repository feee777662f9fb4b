#include "runtime/malloc_tuning.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__linux__) && defined(__GLIBC__)

#include <gnu/libc-version.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr const char *kTunables = "GLIBC_TUNABLES";
constexpr const char *kHugePages = "glibc.malloc.hugetlb=1";
constexpr const char *kOptOut = "NORVEL_NO_REEXEC";
// Set across the one re-exec: "=" and the user's GLIBC_TUNABLES, or "-" when they
// had none. Its presence also stops a second re-exec.
constexpr const char *kMarker = "NORVEL_MALLOC_REEXEC";

// glibc.malloc.hugetlb exists from glibc 2.35 on; older ones ignore it silently.
bool glibcKnowsHugePages()
{
    int major = 0;
    int minor = 0;
    if (std::sscanf(gnu_get_libc_version(), "%d.%d", &major, &minor) != 2)
        return false;
    return major > 2 || (major == 2 && minor >= 35);
}

// "always [madvise] never": the bracketed word is the mode in force.
bool kernelOffersHugePages()
{
    std::FILE *file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "re");
    if (!file)
        return false;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read && std::strstr(line, "[never]") == nullptr && std::strchr(line, '[') != nullptr;
}

void restoreUserTunables(const char *marker)
{
    if (marker[0] == '=')
        setenv(kTunables, marker + 1, 1);
    else
        unsetenv(kTunables);
    unsetenv(kMarker);
}

// Re-executes the program with glibc.malloc.hugetlb=1 added; returns when it does not.
void reexecWithHugePages(int argc, char **argv)
{
    if (argc < 1 || !argv || !argv[0])
        return;
    // The program's own path rather than /proc/self/exe, which would name the process "exe".
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0 || size_t(length) >= sizeof path - 1)
        return;
    path[length] = '\0';
    if (!addHugePageTunables())
        return;
    execv(path, argv);
    // The program file replaced meanwhile, no permission: go on with the plain heap.
    const std::string marker = std::getenv(kMarker);
    restoreUserTunables(marker.c_str());
}

bool userSet(const char *tunable, const char *variable)
{
    const char *tunables = std::getenv(kTunables);
    return std::getenv(variable) || (tunables && std::strstr(tunables, tunable));
}

// Heaps that grow in steps of 64 MB: a thread's heap (64 MB at most) is then mapped
// whole when it is made, so huge pages can back all of it rather than a 4 KB page
// at a time at its growing edge; and what a list frees stays for the next one.
// Blocks up to 32 MB (a list's array of records, the buffers of a small list's parser)
// come from the heap and are reused instead of being mapped afresh each time.
// As many heaps as the pool's workers (one a core), the UI thread and one to spare,
// rather than malloc's eight a core: with huge pages every heap holds at least one 2 MB
// page, and the threads of Qt, Mesa and mpv made ten more, 30 MB resident for little.
void setHeapSteps()
{
    if (!userSet("glibc.malloc.top_pad", "MALLOC_TOP_PAD_"))
        mallopt(M_TOP_PAD, 64 << 20);
    if (!userSet("glibc.malloc.mmap_threshold", "MALLOC_MMAP_THRESHOLD_"))
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    if (!userSet("glibc.malloc.arena_max", "MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, int(std::max(1U, std::thread::hardware_concurrency())) + 2);
}

} // namespace

bool addHugePageTunables()
{
    if (std::getenv(kMarker) || std::getenv(kOptOut) || getauxval(AT_SECURE))
        return false;
    // Under valgrind the executed program would run outside it.
    if (const char *preload = std::getenv("LD_PRELOAD"); preload && std::strstr(preload, "vgpreload"))
        return false;
    const char *user = std::getenv(kTunables);
    if (user && std::strstr(user, "glibc.malloc.hugetlb"))
        return false; // the user's own choice
    if (!glibcKnowsHugePages() || !kernelOffersHugePages())
        return false;
    const std::string marker = user ? std::string("=") + user : std::string("-");
    const std::string tunables = user && *user ? std::string(user) + ':' + kHugePages : std::string(kHugePages);
    setenv(kMarker, marker.c_str(), 1);
    setenv(kTunables, tunables.c_str(), 1);
    return true;
}

void ensureMallocTunables(int argc, char **argv)
{
    if (const char *marker = std::getenv(kMarker))
        restoreUserTunables(marker); // the re-executed program: glibc has read the switch by now
    else
        reexecWithHugePages(argc, argv);
    setHeapSteps();
}

void returnFreedMemory()
{
    malloc_trim(0);
}

#else

bool addHugePageTunables()
{
    return false;
}
void ensureMallocTunables(int, char **) {}
void returnFreedMemory() {}

#endif
