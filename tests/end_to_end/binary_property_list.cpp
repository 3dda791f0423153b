/*
 * Converts an XML property list to the binary format with libplist, returning the binary bytes as
 * a string.
 */
#include "binary_property_list.h"

#include <plist/plist.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace end_to_end {

std::string binaryFromXmlPropertyList(const std::string &xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    // Ownership is taken before the null check, so the tree is freed whether the function returns
    // or throws; a null root is treated as the parse having failed.
    const std::unique_ptr<void, decltype(&plist_free)> rootOwner(root, plist_free);
    if (root == nullptr) throw std::runtime_error("the XML property list does not parse");

    char *bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    const std::unique_ptr<char, decltype(&plist_to_bin_free)> bytesOwner(bytes, plist_to_bin_free);
    if (bytes == nullptr)
        throw std::runtime_error("the property list cannot be written in the binary format");
    return {bytes, length};
}

}  // namespace end_to_end
