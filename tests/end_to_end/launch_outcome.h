// The only ways a launch of the application may end. Anything else (a signal, a
// status of its own, a failure without a message, output on the wrong stream) is a fault.
#pragma once

#include "child_process.h"

#include <ostream>
#include <string>
#include <vector>

namespace end_to_end {

enum class LaunchOutcome {
    Runs,           // exit 0 and the whole report, nothing on stderr
    CannotStart,    // exit 1 and the one line of kCannotStartLine, nothing on stdout
    LoaderRefuses,  // exit 127 from the dynamic loader, before the launcher runs
};

std::ostream &operator<<(std::ostream &out, LaunchOutcome outcome);

// Checks that the run ended as expected; for Runs, also that the report shows exactly
// this argv and the executable's own image header, and ends there.
void expectLaunchOutcome(const ChildResult &result, LaunchOutcome expected, const std::string &argv0,
                         const std::vector<std::string> &arguments = {});

}  // namespace end_to_end
