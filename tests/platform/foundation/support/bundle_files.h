// Files that make up a fixture bundle: Info.plist and the executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation_test {

enum class PlistFormat { xml, binary };

struct PlistEntry {
    std::string key;
    std::variant<std::string, int64_t> value;
};

// Writes <bundle>/Info.plist: a dictionary of the entries, in the format.
void write_info_plist(const std::filesystem::path &bundle, const std::vector<PlistEntry> &entries,
                      PlistFormat format);

void write_file(const std::filesystem::path &path, std::string_view bytes);

// Copies the fixture framework's binary (which registers its principal class when it
// loads) to the path. Each copy is a file of its own, so the loader maps it anew.
void install_fixture_executable(const std::filesystem::path &destination);

}  // namespace foundation_test
