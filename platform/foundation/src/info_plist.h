#pragma once

#include <optional>
#include <string>

namespace foundation {

// What the stand-in needs of a bundle's Info.plist (XML or binary).
struct BundleInfo {
    std::optional<std::string> executableName;      // CFBundleExecutable
    std::optional<std::string> principalClassName;  // NSPrincipalClass
};

// Reads the bundle's Info.plist once. A value is absent when the file is missing or
// unreadable, is not a dictionary, or holds no string under the key. Silent: the caller
// decides what a missing value means.
BundleInfo read_bundle_info(const std::string &bundleDirectory);

}  // namespace foundation
