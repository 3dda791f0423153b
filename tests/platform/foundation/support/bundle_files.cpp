/*
 * Writes the files of a fixture bundle. write_info_plist turns the entries into a libplist
 * dictionary and serializes it as XML or binary in memory. It then hands the bytes to write_file,
 * which writes them unchanged and throws if the stream fails. install_fixture_executable copies
 * the fixture binary to the path it is given.
 */
#include "bundle_files.h"

#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace foundation_test {

namespace {

plist_t plist_value(const std::variant<std::string, int64_t> &value) {
    if (const auto *text = std::get_if<std::string>(&value)) return plist_new_string(text->c_str());
    // The int64_t alternative becomes an unsigned-integer node; for example, 42 is stored as 42.
    return plist_new_uint(static_cast<uint64_t>(std::get<int64_t>(value)));
}

std::string serialized(plist_t root, PlistFormat format) {
    char *bytes = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::xml) {
        plist_to_xml(root, &bytes, &length);
    } else {
        plist_to_bin(root, &bytes, &length);
    }
    // The owner frees libplist's buffer with free on every path, including the throw just below.
    const std::unique_ptr<char, decltype(&std::free)> owner(bytes, std::free);
    // A null buffer means serialization produced nothing, so throwing avoids building a string
    // from a null pointer.
    if (bytes == nullptr) throw std::runtime_error("libplist wrote no property list");
    return std::string(bytes, length);
}

}  // namespace

void write_info_plist(const std::filesystem::path &bundle, const std::vector<PlistEntry> &entries,
                      PlistFormat format) {
    const std::unique_ptr<void, decltype(&plist_free)> root(plist_new_dict(), plist_free);
    for (const PlistEntry &entry : entries)
        plist_dict_set_item(root.get(), entry.key.c_str(), plist_value(entry.value));
    write_file(bundle / "Info.plist", serialized(root.get(), format));
}

void write_file(const std::filesystem::path &path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check lets a failed final flush set the stream's failure state too.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

void install_fixture_executable(const std::filesystem::path &destination) {
    std::filesystem::copy_file(LOADABLE_FIXTURE_BINARY, destination);
}

}  // namespace foundation_test
