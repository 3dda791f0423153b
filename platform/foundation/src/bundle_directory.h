#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The directory a bundle path names, without trailing slashes and otherwise as written,
// or nothing when the path is empty or not a directory this process may search.
std::optional<std::string> accessible_bundle_directory(std::string_view path);

}  // namespace foundation
