#include "info_plist.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace foundation {

namespace {

std::optional<std::string> file_contents(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string contents{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return contents;
}

}  // namespace

std::optional<std::string> info_plist_string(const std::string &bundleDirectory, const char *key) {
    const std::optional<std::string> contents = file_contents(bundleDirectory + "/Info.plist");
    if (!contents || contents->size() > UINT32_MAX) return std::nullopt;

    plist_t root = nullptr;  // some parse failures leave it untouched
    plist_from_memory(contents->data(), static_cast<uint32_t>(contents->size()), &root);
    const std::unique_ptr<void, decltype(&plist_free)> rootOwner(root, plist_free);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) return std::nullopt;

    plist_t item = plist_dict_get_item(root, key);
    if (item == nullptr || plist_get_node_type(item) != PLIST_STRING) return std::nullopt;
    char *value = nullptr;
    plist_get_string_val(item, &value);
    const std::unique_ptr<char, decltype(&std::free)> valueOwner(value, std::free);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace foundation
