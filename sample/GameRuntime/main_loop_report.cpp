/*
 * Builds the text the sample's main loop prints: argc, each argv entry escaped as a C string
 * literal body, the image header's address with whether it is the running executable's own ELF
 * header, and whether an app controller existed beforehand. Hex output is formatted by hand from
 * one digit table.
 */
#include "main_loop_report.h"

#include <cstdint>

#include "executable_header.h"

namespace game_runtime {

namespace {

// Hand-made rather than printf-style: the report is printed on every start, and the
// formatting machinery would be code and tables the process touches for nothing else.
constexpr char kHexDigits[] = "0123456789abcdef";

std::string hexByte(unsigned char byte) {
    // High nibble then low nibble, so byte 0x1b gives the four characters \x1b.
    return {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
}

// As %p prints it, but 0x0 for a null pointer.
std::string hexAddress(const void *address) {
    auto value = reinterpret_cast<std::uintptr_t>(address);
    std::string digits;
    // A do-while, so zero still yields one digit and prints as 0x0; each pass prepends the lowest
    // nibble, so 0x2f0 builds 0, then f0, then 2f0.
    do {
        digits.insert(digits.begin(), kHexDigits[value & 0xf]);
        value >>= 4;
    } while (value != 0);
    return "0x" + digits;
}

}  // namespace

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
                // Printable ASCII passes through unchanged; control bytes, 0x7f and every byte of
                // 0x80 and above, such as the parts of a UTF-8 character, become \xHH.
                if (byte >= 0x20 && byte < 0x7f) {
                    escaped += static_cast<char>(byte);
                } else {
                    escaped += hexByte(byte);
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
    report += "image header: " + hexAddress(handOver.imageHeader) +
              " (executable's own ELF header: " + (isExecutableHeader ? "yes" : "no") + ")\n";
    report += std::string("app controller before main loop: ") +
              (handOver.hadAppController ? "present" : "none") + "\n";
    return report;
}

}  // namespace game_runtime
