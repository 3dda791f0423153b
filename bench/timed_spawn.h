// One run of a program, timed from outside as a user would see it.
#pragma once

#include <chrono>
#include <string>

// Starts the program with no arguments and stdout/stderr going to /dev/null, waits
// for it, and answers the monotonic wall time from just before the start to just
// after the wait. A failed start or exit is an error, since the time of a run that
// did not do its work means nothing.
std::chrono::nanoseconds timedRun(const std::string &program);
