// bundleWithPath: and bundlePath: which paths make a bundle, and one bundle per path.
#include <child_process.h>

#include <functional>

#include "support/bundle_test.h"

namespace foundation_test {
namespace {

namespace fs = std::filesystem;

TEST_F(BundleTest, NilPathGivesNil) {
    // A nil NSString argument, not an empty string, gives no bundle.
    EXPECT_EQ(send<id>(as_id(objc_getClass("NSBundle")), "bundleWithPath:", id{nil}), nil);
}

struct NoBundleCase {
    const char *name;
    std::function<std::string(const fs::path &temp)> makePath;
};

class BundleWithPathRefuses : public BundleTest, public testing::WithParamInterface<NoBundleCase> {};

TEST_P(BundleWithPathRefuses, AnswersNil) {
    // Written before each case, so both the regular_file and below_a_regular_file paths have this
    // file to hit.
    write_file(temp.path() / "plain-file", "not a directory");
    EXPECT_EQ(bundle_with_path(GetParam().makePath(temp.path())), nil);
}

const NoBundleCase noBundleCases[] = {
    {"empty_path", [](const fs::path &) { return std::string(); }},
    {"missing_directory", [](const fs::path &temp) { return (temp / "Missing.framework").string(); }},
    {"regular_file", [](const fs::path &temp) { return (temp / "plain-file").string(); }},
    {"below_a_regular_file",
     [](const fs::path &temp) { return (temp / "plain-file" / "Inner.framework").string(); }},
};

INSTANTIATE_TEST_SUITE_P(Paths, BundleWithPathRefuses, testing::ValuesIn(noBundleCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Root may search any directory whatever its mode, so the check runs in a program that
// gives up root first; the searchable sibling shows that program can make bundles at all.
TEST_F(BundleTest, DirectoryWithoutSearchPermissionGivesNil) {
    const fs::path locked = make_directory("Locked.framework");
    const fs::path open = make_directory("Open.framework");
    // Read rights only, no execute, so the directory cannot be searched.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Adds search rights on the temporary directory for group and others, so that the child, no
    // longer root, can reach both bundles.
    fs::permissions(temp.path(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);

    const ChildResult result = runChild({BUNDLE_PATHS_UNPRIVILEGED_PROGRAM,
                                         {"bundle_paths_unprivileged", locked.string(), open.string()},
                                         {}});

    // Exit status 2 from the child means it could not give up root.
    if (result.exitStatus == 2) GTEST_SKIP() << "cannot give up root here, so root's search right stays";
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // One line per path, in argument order: "nil" for the locked directory, then the open bundle's
    // path.
    EXPECT_EQ(result.out, "nil\n" + open.string() + "\n");
}

TEST_F(BundleTest, SamePathGivesTheSameBundle) {
    const fs::path directory = make_directory("Same.framework");
    const id first = bundle_with_path(directory.string());
    ASSERT_NE(first, nil);

    // The same object, not merely an equal one.
    EXPECT_EQ(bundle_with_path(directory.string()), first);
}

struct SpellingCase {
    const char *name;
    const char *written;     // appended to the bundle directory
    const char *bundlePath;  // appended to the bundle directory
};

class BundlePathSpelling : public BundleTest, public testing::WithParamInterface<SpellingCase> {};

TEST_P(BundlePathSpelling, DropsTrailingSlashesOnly) {
    const std::string directory = make_directory("Spelled.framework").string();
    fs::create_directory(directory + "/sub");

    const id bundle = bundle_with_path(directory + GetParam().written);
    ASSERT_NE(bundle, nil);
    EXPECT_EQ(bundle_path_of(bundle), directory + GetParam().bundlePath);
    // Both spellings lead to the same object, so bundles are looked up by the path after trailing
    // slashes are dropped.
    EXPECT_EQ(bundle, bundle_with_path(directory + GetParam().bundlePath));
}

const SpellingCase spellingCases[] = {
    {"as_is", "", ""},
    {"one_trailing_slash", "/", ""},
    {"several_trailing_slashes", "///", ""},
    {"dot_kept", "/.", "/."},
    {"dot_kept_slash_dropped", "/./", "/."},
    {"dot_dot_kept", "/sub/..", "/sub/.."},
};

INSTANTIATE_TEST_SUITE_P(Spellings, BundlePathSpelling, testing::ValuesIn(spellingCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace foundation_test
