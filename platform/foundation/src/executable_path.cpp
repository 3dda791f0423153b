/*
 * Reads the /proc/self/exe link into a buffer that doubles until the link fits, then keeps
 * everything before the last slash.
 */
#include "executable_path.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace foundation {

std::string running_executable_directory() {
    // The kernel's link already names the real file, symlinks resolved.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) throw std::system_error(errno, std::generic_category(), "readlink /proc/self/exe");
        // readlink truncates silently, so a length equal to the buffer may be cut short.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.rfind('/');
    // An executable in / gives /.
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace foundation
