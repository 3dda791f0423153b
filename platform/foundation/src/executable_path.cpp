#include "executable_path.h"

#include <filesystem>

namespace foundation {

std::string running_executable_directory() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

}  // namespace foundation
