// Base for bundle tests: a pool for what the test autoreleases and a fresh directory to
// build fixture bundles in.
#pragma once

#include <gtest/gtest.h>
#include <temporary_directory.h>

#include <filesystem>
#include <string>

#include "autorelease_pool.h"
#include "bundle_files.h"
#include "message.h"

namespace foundation_test {

class BundleTest : public testing::Test {
protected:
    std::filesystem::path make_directory(const std::string &name) {
        const std::filesystem::path directory = temp.path() / name;
        std::filesystem::create_directory(directory);
        return directory;
    }

    AutoreleasePool pool;
    TemporaryDirectory temp;
};

inline const char *format_name(PlistFormat format) {
    return format == PlistFormat::xml ? "xml" : "binary";
}

inline const PlistFormat bothFormats[] = {PlistFormat::xml, PlistFormat::binary};

}  // namespace foundation_test
