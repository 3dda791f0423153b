#include "info_plist.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace foundation {

namespace {

// Plain reads: this runs on every application start, where a stream's locale set-up
// would cost more than the whole parse. The buffer is small because an Info.plist is:
// a large one would reach stack pages the process touches for nothing else.
std::optional<std::string> file_contents(const std::string &path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string contents;
    char buffer[1024];
    ssize_t count;
    while ((count = read(fd, buffer, sizeof buffer)) != 0) {
        if (count > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(fd);
    if (count < 0) return std::nullopt;
    return contents;
}

std::optional<std::string> string_value(plist_t dictionary, const char *key) {
    plist_t item = plist_dict_get_item(dictionary, key);
    if (item == nullptr || plist_get_node_type(item) != PLIST_STRING) return std::nullopt;
    char *value = nullptr;
    plist_get_string_val(item, &value);
    const std::unique_ptr<char, decltype(&std::free)> valueOwner(value, std::free);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

BundleInfo read_bundle_info(const std::string &bundleDirectory) {
    const std::optional<std::string> contents = file_contents(bundleDirectory + "/Info.plist");
    if (!contents || contents->size() > UINT32_MAX) return {};

    plist_t root = nullptr;  // some parse failures leave it untouched
    plist_from_memory(contents->data(), static_cast<uint32_t>(contents->size()), &root);
    const std::unique_ptr<void, decltype(&plist_free)> rootOwner(root, plist_free);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) return {};

    return {string_value(root, "CFBundleExecutable"), string_value(root, "NSPrincipalClass")};
}

}  // namespace foundation
