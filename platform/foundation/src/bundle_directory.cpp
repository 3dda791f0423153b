#include "bundle_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {

namespace {

std::string_view without_trailing_slashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path;
}

bool is_searchable_directory(const std::string &path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
}

}  // namespace

std::optional<std::string> accessible_bundle_directory(std::string_view path) {
    // A NUL inside the bytes would make the system see a shorter, different path.
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string directory(without_trailing_slashes(path));
    if (!is_searchable_directory(directory)) return std::nullopt;
    return directory;
}

}  // namespace foundation
