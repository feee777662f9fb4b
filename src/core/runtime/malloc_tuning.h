#pragma once

// Lets glibc's malloc back its heaps with transparent huge pages
// (GLIBC_TUNABLES=glibc.malloc.hugetlb=1). Building a provider-sized catalogue
// touches a few hundred MB of fresh memory, and where a page fault is dear (virtual
// machines pay 10-30 µs per 4 KB page) the faults cost more than the parsing.
//
// glibc reads the switch only when a program starts. The programs users run are
// started by a launcher (src/launcher) that adds the switch to whatever GLIBC_TUNABLES
// the user had and executes the program; one started otherwise (the benchmarks)
// re-executes itself (the file /proc/self/exe names, same argv) once, which costs a
// second start of its libraries (some 30 ms for the app). Either way the user's
// GLIBC_TUNABLES is then put back, so child processes see the environment they would
// have seen.
//
// No switch when GLIBC_TUNABLES already names glibc.malloc.hugetlb, when
// NORVEL_NO_REEXEC is set, when the kernel's transparent huge pages are "never" or
// absent, under valgrind, and for set-user-id programs. When exec fails the program
// simply goes on.
//
// Then, in any case, the heaps grow in steps of 64 MB (M_TOP_PAD) and blocks up to
// 32 MB come from them (M_MMAP_THRESHOLD), unless the user set those: a thread's heap
// is then mapped whole at once, which huge pages need, and freed memory is reused.
// Nothing at all on C libraries other than glibc.
//
// Call first thing in main, with main's own argc and argv, before any thread or
// application object exists (it changes the environment).
void ensureMallocTunables(int argc, char **argv);

// For a launcher about to execute the program: adds the switch (and what restores the
// user's GLIBC_TUNABLES afterwards) to the environment, in the cases above; false when
// it adds nothing. Uses the C library alone, so a launcher need not load anything else.
bool addHugePageTunables();

// Gives the pages of freed blocks in every heap back to the system (malloc_trim): after
// a big transient load, what the heaps keep for reuse would otherwise stay resident.
// Takes some milliseconds per heap; call it off the UI thread.
void returnFreedMemory();
