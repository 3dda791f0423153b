// Reading and patching the header of a shared object built for this machine, to make
// framework binaries that the dynamic loader has to reject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace end_to_end {

// Where the program header table starts in the file.
std::size_t programHeadersOffset(const std::string &image);

// The e_machine field of the ELF header.
std::uint16_t machineOf(const std::string &image);
void setMachine(std::string &image, std::uint16_t machine);

}  // namespace end_to_end
