/*
 * End-to-end tests that start the built GameApp executable as a child process and check its exit
 * status and both output streams. A parameterised suite sends argument vectors (empty, quoted,
 * non-UTF-8, 3000 entries) and expects them echoed at the start of the report. The other tests
 * work on a BundleCopy, whether by removing its framework, stripping the principal class from its
 * Info.plist, moving it, or starting it through a symlink or a made-up argv0 beside decoy
 * frameworks.
 */
#include "app_bundle_fixture.h"

#include <gmock/gmock.h>

namespace end_to_end {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Gives distinct numbered arguments: count 2 yields "argument 0" and "argument 1".
std::vector<std::string> manyArguments(std::size_t count) {
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < count; ++i) arguments.push_back("argument " + std::to_string(i));
    return arguments;
}

class ArgumentsTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ArgumentsTest, ArriveByteForByteAndTheHeaderIsTheExecutables) {
    const auto executable = builtBundle() / "GameApp";

    const ChildResult result = runApp(executable, GetParam());

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.err, IsEmpty());
    // The report must begin with exactly the argument lines for the executable path as argv0 and
    // these arguments; what follows is checked by substring only.
    EXPECT_THAT(result.out, StartsWith(reportArgumentLines(executable.string(), GetParam())));
    EXPECT_THAT(result.out, HasSubstr("(executable's own ELF header: yes)\n"
                                      "app controller before main loop: none\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, ArgumentsTest,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"hello", "big world"},
                      std::vector<std::string>{"", "", ""},
                      std::vector<std::string>{"\"double\"", "'single'", "back\\slash", "%s%n%x", "$HOME"},
                      std::vector<std::string>{"line\nbreak", "tab\there", "\xff\xfe\x80 not UTF-8", "\xc3\xa9t\xc3\xa9"},
                      manyArguments(3000)));

TEST(GameAppTest, WithoutItsFrameworkTheDynamicLoaderRefusesToStart) {
    BundleCopy copy;
    std::filesystem::remove_all(copy.framework());

    const ChildResult result = runApp(copy.executable());

    // 127 is the status the dynamic loader exits with when a needed shared library is missing,
    // before the program's own code runs.
    EXPECT_EQ(result.exitStatus, 127);
    EXPECT_THAT(result.err, HasSubstr("error while loading shared libraries"));
    EXPECT_THAT(result.out, IsEmpty());
}

TEST(GameAppTest, WithoutAPrincipalClassFailsWithExitOneAndOneLine) {
    BundleCopy copy;
    // The framework's Info.plist is rewritten with only CFBundleExecutable, so no principal class
    // key is present.
    writeFile(copy.framework() / "Info.plist", infoPlist({{"CFBundleExecutable", "GameRuntime"}}));

    const ChildResult result = runApp(copy.executable());

    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, kCannotStartLine);
    EXPECT_THAT(result.out, IsEmpty());
}

TEST(GameAppTest, ACopyElsewhereRunsItsOwnFramework) {
    BundleCopy copy("Moved Game.app");

    const ChildResult result = runApp(copy.executable(), {"moved"});

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.out, StartsWith(reportArgumentLines(copy.executable().string(), {"moved"})));
}

TEST(GameAppTest, StartedThroughASymlinkBesideADecoyRunsTheBundlesOwnFramework) {
    BundleCopy copy;
    TemporaryDirectory elsewhere;
    plantDecoyFramework(elsewhere.path());
    std::filesystem::create_symlink(copy.executable(), elsewhere.path() / "GameApp");

    const ChildResult result = runApp(elsewhere.path() / "GameApp");

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.err, IsEmpty());
}

TEST(GameAppTest, AMadeUpArgv0AndADecoyInTheWorkingDirectoryChangeNothing) {
    BundleCopy copy;
    TemporaryDirectory workingDirectory;
    plantDecoyFramework(workingDirectory.path());

    // The third argument sets argv0, as the report check below expects "./GameApp" rather than the
    // real path, and the fourth sets the working directory where the decoy lies.
    const ChildResult result = runApp(copy.executable(), {"x"}, "./GameApp", workingDirectory.path());

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.err, IsEmpty());
    EXPECT_THAT(result.out, StartsWith(reportArgumentLines("./GameApp", {"x"})));
}

}  // namespace
}  // namespace end_to_end
