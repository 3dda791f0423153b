// Bundle copies in places that a careless launcher or platform would trip over: folder
// names with bytes that need quoting or are not UTF-8, and paths as long as the system allows.
#include "app_bundle_fixture.h"
#include "launch_outcome.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace end_to_end {
namespace {

struct NamedBundleCase {
    const char *name;
    std::string folderName;
    std::vector<std::string> arguments;
};

void PrintTo(const NamedBundleCase &bundle, std::ostream *out) {
    *out << bundle.name;
}

class OddlyNamedBundleTest : public ::testing::TestWithParam<NamedBundleCase> {};

TEST_P(OddlyNamedBundleTest, RunsWithItsArgumentsByteForByte) {
    BundleCopy copy(GetParam().folderName);

    expectLaunchOutcome(runApp(copy.executable(), GetParam().arguments), LaunchOutcome::Runs,
                        copy.executable().string(), GetParam().arguments);
}

// With the copy's framework binary swapped for one that registers nothing, starting
// fails: so the copy loads its own framework, never the one in the build folder.
TEST_P(OddlyNamedBundleTest, LoadsItsOwnFramework) {
    BundleCopy copy(GetParam().folderName);
    std::filesystem::copy_file(CLASSLESS_FRAMEWORK_BINARY, copy.framework() / "GameRuntime",
                               std::filesystem::copy_options::overwrite_existing);

    expectLaunchOutcome(runApp(copy.executable(), GetParam().arguments), LaunchOutcome::CannotStart,
                        copy.executable().string());
}

INSTANTIATE_TEST_SUITE_P(
    Names, OddlyNamedBundleTest,
    ::testing::Values(
        NamedBundleCase{"Newlines", "Game\nApp\n.app", {"line\nbreak", "\n", "tab\tand\r\ncarriage return"}},
        NamedBundleCase{
            "Quotes", "\"Game\" 'App'.app", {"\"double\"", "'single'", "`back`", "\\\"escaped\\\""}},
        NamedBundleCase{"PercentSigns", "100% %s%n%x.app", {"%s%s%s%n", "%%", "%"}},
        NamedBundleCase{"Spaces", " Game  App .app", {" leading", "trailing ", "in  between", " "}},
        NamedBundleCase{"NotUtf8", "\xff\xfe Game \x80\xc3.app", {"\xff\xfe\x80", "\xc3(", "\xed\xa0\x80"}},
        NamedBundleCase{"AllAtOnce", "\"100%\n \xff.app", {"\"100%\n \xff", "$HOME ${PATH} *?[]"}}),
    [](const ::testing::TestParamInfo<NamedBundleCase> &info) { return std::string(info.param.name); });

// Creates nested folders under the base so that the last one's path is exactly this
// long; no single name may pass NAME_MAX.
std::filesystem::path folderWithPathLength(const std::filesystem::path &base, std::size_t length) {
    std::string path = base.string();
    if (path.size() + 2 > length)
        throw std::invalid_argument("the base folder's path is already too long: " + path);
    while (path.size() < length) {
        const std::size_t room = length - path.size() - 1;  // after the slash
        std::size_t name = std::min<std::size_t>(NAME_MAX, room);
        // Never leave room for a slash alone: the last name needs a byte too.
        if (room - name == 1) --name;
        path += '/' + std::string(name, 'n');
    }
    std::filesystem::create_directories(path);
    return path;
}

// An open directory, to name files relative to it however long its own path is.
class OpenDirectory {
public:
    explicit OpenDirectory(const std::filesystem::path &directory)
        : descriptor_(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor_ < 0)
            throw std::system_error(errno, std::generic_category(), "open " + directory.string());
    }
    ~OpenDirectory() { close(descriptor_); }

    OpenDirectory(const OpenDirectory &) = delete;
    OpenDirectory &operator=(const OpenDirectory &) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Moves a bundle into a folder whose path is so long that the bundle's own files lie
// past PATH_MAX: no path reaches them there, so the move goes through directory
// descriptors, and the bundle moves back before anything removes it by path.
class BundleInDeepFolder {
public:
    BundleInDeepFolder(const std::filesystem::path &bundle, const std::filesystem::path &deepFolder)
        : home_(bundle.parent_path()),
          deep_(deepFolder),
          name_(bundle.filename()),
          bundle_(deepFolder / name_) {
        if (!move(home_, deep_)) {
            throw std::system_error(errno, std::generic_category(),
                                    "moving the bundle into " + deepFolder.string());
        }
    }
    ~BundleInDeepFolder() {
        if (!move(deep_, home_)) ADD_FAILURE() << "cannot move the bundle back out: " << std::strerror(errno);
    }

    BundleInDeepFolder(const BundleInDeepFolder &) = delete;
    BundleInDeepFolder &operator=(const BundleInDeepFolder &) = delete;

    const std::filesystem::path &bundle() const { return bundle_; }

private:
    bool move(const OpenDirectory &from, const OpenDirectory &to) const {
        return renameat(from.descriptor(), name_.c_str(), to.descriptor(), name_.c_str()) == 0;
    }

    OpenDirectory home_;
    OpenDirectory deep_;
    std::filesystem::path name_;
    std::filesystem::path bundle_;
};

struct LongPathCase {
    const char *name;
    std::size_t executablePathLength;
    LaunchOutcome expected;
};

void PrintTo(const LongPathCase &longPath, std::ostream *out) {
    *out << longPath.name;
}

class LongBundlePathTest : public ::testing::TestWithParam<LongPathCase> {};

TEST_P(LongBundlePathTest, EndsInOneOfTheClearOutcomes) {
    BundleCopy copy;
    const std::size_t bundleSuffix = std::strlen("/GameApp.app/GameApp");
    const auto deepFolder =
        folderWithPathLength(copy.folder() / "deep", GetParam().executablePathLength - bundleSuffix);
    const BundleInDeepFolder placed(copy.bundle(), deepFolder);
    const auto executable = placed.bundle() / "GameApp";
    ASSERT_EQ(executable.string().size(), GetParam().executablePathLength);

    expectLaunchOutcome(runApp(executable, {"deep"}), GetParam().expected, executable.string(), {"deep"});
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LongBundlePathTest,
    ::testing::Values(
        // The framework's files, and every path the dynamic loader tries, stay within PATH_MAX.
        LongPathCase{"HundredBytesShortOfPathMax", PATH_MAX - 100, LaunchOutcome::Runs},
        // The longest path that can still be started: the framework inside lies past
        // PATH_MAX, out of reach, as if it were missing.
        LongPathCase{"LongestStartablePath", PATH_MAX - 1, LaunchOutcome::LoaderRefuses}),
    [](const ::testing::TestParamInfo<LongPathCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace end_to_end
