#pragma once

#include <string>

namespace foundation {

// The directory holding the running executable, symlinks resolved, as the kernel knows
// it. argv[0], the current directory and PATH belong to whoever starts the process, so
// a path built from them could point at someone else's files.
// Throws std::system_error when the kernel's link cannot be read.
std::string running_executable_directory();

}  // namespace foundation
