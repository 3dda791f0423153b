#include "main_loop_report.h"

#include <cstdio>

#include "executable_header.h"

namespace game_runtime {

std::string escapeArgument(const char *argument) {
    std::string escaped;
    for (const char *p = argument; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        switch (byte) {
            case '\\':
                escaped += "\\\\";
                break;
            case '"':
                escaped += "\\\"";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                if (byte >= 0x20 && byte < 0x7f) {
                    escaped += static_cast<char>(byte);
                } else {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                    escaped += hex;
                }
        }
    }
    return escaped;
}

std::string mainLoopReport(const HandOver &handOver) {
    std::string report = "argc: " + std::to_string(handOver.argc) + "\n";
    for (int i = 0; i < handOver.argc; ++i) {
        report += "argv[" + std::to_string(i) + "]: \"" + escapeArgument(handOver.argv[i]) + "\"\n";
    }

    const bool isExecutableHeader = handOver.imageHeader != nullptr &&
                                    handOver.imageHeader == executableElfHeader() &&
                                    startsWithElfMagic(handOver.imageHeader);
    char address[2 + 16 + 1];
    std::snprintf(address, sizeof address, "%p", handOver.imageHeader);
    if (handOver.imageHeader == nullptr) std::snprintf(address, sizeof address, "0x0");
    report += std::string("image header: ") + address +
              " (executable's own ELF header: " + (isExecutableHeader ? "yes" : "no") + ")\n";
    report += std::string("app controller before main loop: ") +
              (handOver.hadAppController ? "present" : "none") + "\n";
    return report;
}

}  // namespace game_runtime
