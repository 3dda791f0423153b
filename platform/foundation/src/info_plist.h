#pragma once

#include <optional>
#include <string>

namespace foundation {

// The string under the key in the bundle's Info.plist (XML or binary), or nothing when
// the file is missing or unreadable, is not a dictionary, or the value is absent or not
// a string. Silent: the caller decides what a missing value means.
std::optional<std::string> info_plist_string(const std::string &bundleDirectory, const char *key);

}  // namespace foundation
