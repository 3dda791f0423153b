// Runs a program as a child process and collects what it wrote and how it ended.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ChildRun {
    std::filesystem::path executable;
    std::vector<std::string> argv;        // argv[0] included, so that it can be anything
    std::filesystem::path workingDirectory;  // empty: the test's own
};

struct ChildResult {
    int exitStatus;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Runs the child to its end. Under a cross build the child starts through the
// emulator that the build names (CMAKE_CROSSCOMPILING_EMULATOR), which gets argv[0] through -0.
ChildResult runChild(const ChildRun &run);
