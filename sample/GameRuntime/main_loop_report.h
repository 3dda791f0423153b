// What the sample's stand-in main loop prints: proof of what the launcher handed over.
#pragma once

#include <string>

namespace game_runtime {

// The argument as a C string literal body: \\ \" \n \t spelled out, and \xHH for
// every other byte outside printable ASCII.
std::string escapeArgument(const char *argument);

struct HandOver {
    int argc;
    char **argv;
    const void *imageHeader;  // as given through setExecuteHeader:, or nullptr
    bool hadAppController;    // before the main loop started
};

std::string mainLoopReport(const HandOver &handOver);

}  // namespace game_runtime
