// Lets callgrind count a second loadRuntimeFramework in one process, with the
// framework loaded and its bundle known: what the launcher itself costs once every
// one-time set-up is paid. Only that call is collected, so run it as
//   valgrind --tool=callgrind --collect-atstart=no second_call_instructions
// and read the profile's total.
#include <valgrind/callgrind.h>

#include <cstdio>

#include "load_and_release.h"

int main() {
    const bool firstFound = loadAndReleaseRuntime();
    CALLGRIND_TOGGLE_COLLECT;
    const bool secondFound = loadAndReleaseRuntime();
    CALLGRIND_TOGGLE_COLLECT;
    if (!firstFound || !secondFound) {
        std::fputs(
            "second_call_instructions: no runtime instance; is Frameworks/GameRuntime.framework beside me?\n",
            stderr);
        return 1;
    }
    return 0;
}
