// Linked into every program of the address-sanitizer build, and nowhere else.
//
// Sound and GL drivers are loaded at run time and unloaded before the process ends, and some of them leave allocations
// behind. Once a library is gone the leak checker can no longer say whose those are, so it cannot tell them from ours.
// Keeping every library loaded until the end lets the checker name them, and our suppressions leave them out.
#include <dlfcn.h>

extern "C" int dlclose(void*)
{
    return 0;
}
