// mainBundle comes from the kernel's idea of the running executable, whatever the
// starter of the process claims in argv[0] or through a symlink.
#include <child_process.h>
#include <gtest/gtest.h>
#include <temporary_directory.h>

#include <filesystem>
#include <string>

#include "support/autorelease_pool.h"
#include "support/message.h"

namespace foundation_test {
namespace {

namespace fs = std::filesystem;

// One launch to try: whether to start the program through a symlink, and which argv[0] to hand it.
// Each case must still print the same directory.
struct LaunchCase {
    const char *name;
    bool throughSymlink;
    const char *argument0;  // nullptr: the path the program is started through
};

class MainBundleLaunch : public testing::TestWithParam<LaunchCase> {
protected:
    // The symlink goes here, so the path it is started through has a parent other than the
    // program's own directory.
    TemporaryDirectory elsewhere;
};

TEST_P(MainBundleLaunch, IsTheRealDirectoryOfTheExecutable) {
    const fs::path program = PRINT_MAIN_BUNDLE_PROGRAM;
    fs::path launchPath = program;
    if (GetParam().throughSymlink) {
        launchPath = elsewhere.path() / "linked-launcher";
        fs::create_symlink(program, launchPath);
    }
    // When the case names no argv[0], the child gets the launch path, which is the symlink in the
    // symlinked cases.
    const std::string argument0 = GetParam().argument0 ? GetParam().argument0 : launchPath.string();

    const ChildResult result = runChild({launchPath, {argument0}, {}});

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // fs::canonical resolves symlinks, so the expected text is the real directory of the
    // executable plus the newline the program prints after it.
    EXPECT_EQ(result.out, fs::canonical(program).parent_path().string() + "\n");
}

// Five launches: plain; through a symlink; with an absolute or relative argv[0] naming no real
// file; and symlink plus a made-up argv[0].
const LaunchCase launchCases[] = {
    {"direct", false, nullptr},
    {"through_symlink", true, nullptr},
    {"made_up_argv0", false, "/nonexistent/impostor"},
    {"relative_argv0", false, "impostor"},
    {"symlink_and_made_up_argv0", true, "/nonexistent/impostor"},
};

INSTANTIATE_TEST_SUITE_P(Launches, MainBundleLaunch, testing::ValuesIn(launchCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MainBundle, IsTheSameObjectAsTheBundleForItsPath) {
    AutoreleasePool pool;
    const id nsBundle = as_id(objc_getClass("NSBundle"));
    const id first = send<id>(nsBundle, "mainBundle");
    ASSERT_NE(first, nil);

    // A second mainBundle answers the very same object, not an equal copy.
    EXPECT_EQ(send<id>(nsBundle, "mainBundle"), first);
    // Asking bundleWithPath: for the main bundle's own path must also answer that object, so both
    // routes reach one instance per path.
    EXPECT_EQ(bundle_with_path(bundle_path_of(first)), first);
}

}  // namespace
}  // namespace foundation_test
