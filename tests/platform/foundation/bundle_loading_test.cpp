// isLoaded and load: the bundle's executable in the process, and which file that is.
#include <optional>
#include <vector>

#include "support/bundle_test.h"
#include "support/stderr_capture.h"

namespace foundation_test {
namespace {

namespace fs = std::filesystem;

bool is_loaded(id bundle) {
    // Collapses the BOOL answer to bool so EXPECT_TRUE and EXPECT_FALSE read directly.
    return send<BOOL>(bundle, "isLoaded");
}

bool load(id bundle) {
    return send<BOOL>(bundle, "load");
}

// The framework linked into this test program is mapped before main, without load.
class ResidentFramework : public BundleTest, public testing::WithParamInterface<bool> {};

TEST_P(ResidentFramework, IsLoadedWithoutLoading) {
    fs::path directory = RESIDENT_FRAMEWORK_DIRECTORY;
    // True reaches the framework through a symlink in the temporary directory, so isLoaded must
    // still match the already-mapped binary.
    if (GetParam()) {
        const fs::path link = temp.path() / directory.filename();
        fs::create_directory_symlink(directory, link);
        directory = link;
    }
    const id bundle = bundle_with_path(directory.string());
    ASSERT_NE(bundle, nil);

    EXPECT_TRUE(is_loaded(bundle));
}

INSTANTIATE_TEST_SUITE_P(Paths, ResidentFramework, testing::Bool(),
                         [](const auto &info) { return info.param ? "through_symlink" : "real_path"; });

TEST_F(BundleTest, LoadMakesTheBundleLoaded) {
    const fs::path directory = make_directory("Engine.framework");
    install_fixture_executable(directory / "Engine");
    const id bundle = bundle_with_path(directory.string());
    ASSERT_NE(bundle, nil);

    EXPECT_FALSE(is_loaded(bundle));
    EXPECT_TRUE(load(bundle));
    EXPECT_TRUE(is_loaded(bundle));
    // A second load on a loaded bundle still answers YES. The fixture's class being registered
    // shows that the binary really came in.
    EXPECT_TRUE(load(bundle));
    EXPECT_NE(objc_getClass(LOADABLE_FIXTURE_CLASS), Nil);
}

struct BrokenExecutableCase {
    const char *name;
    // Empty is kept apart from nullopt, which means that no file is written at all.
    std::optional<std::string> contents;  // none: no file at all
};

class LoadFailure : public BundleTest, public testing::WithParamInterface<BrokenExecutableCase> {};

TEST_P(LoadFailure, AnswersNoAndReportsThePath) {
    const fs::path directory = make_directory("Engine.framework");
    if (GetParam().contents) write_file(directory / "Engine", *GetParam().contents);
    const id bundle = bundle_with_path(directory.string());
    ASSERT_NE(bundle, nil);

    StderrCapture captured;
    const bool loaded = load(bundle);
    const std::string report = captured.finish();

    EXPECT_FALSE(loaded);
    EXPECT_NE(report.find((directory / "Engine").string()), std::string::npos) << report;
    // Requires exactly one newline, at the end. An empty report gives npos on both sides, but it
    // already fails the path check above.
    EXPECT_EQ(report.find('\n'), report.size() - 1) << "one line expected: " << report;
    EXPECT_FALSE(is_loaded(bundle));
}

const BrokenExecutableCase brokenExecutableCases[] = {
    {"missing", std::nullopt},
    {"empty", ""},
    {"not_a_library", "#!/bin/sh\necho this is no shared object\n"},
    {"truncated_elf_header", std::string("\x7f"
                                         "ELF\x02\x01\x01",
                                         7)},
};

INSTANTIATE_TEST_SUITE_P(Executables, LoadFailure, testing::ValuesIn(brokenExecutableCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BundleTest, LoadTriesAgainAfterAFailure) {
    const fs::path directory = make_directory("Engine.framework");
    const id bundle = bundle_with_path(directory.string());
    StderrCapture captured;
    ASSERT_FALSE(load(bundle));
    // Ends the capture so the failure report does not reach the test's output.
    captured.finish();

    // A failed load is not remembered: once the file appears, the same bundle loads.
    install_fixture_executable(directory / "Engine");

    EXPECT_TRUE(load(bundle));
    EXPECT_TRUE(is_loaded(bundle));
}

// Which file is the executable: seen through a successful load of the fixture placed
// under one name, or through the path named when nothing is there.

struct DirectoryNameCase {
    const char *name;
    const char *directory;
    const char *executable;
};

class ExecutableFromDirectoryName : public BundleTest,
                                    public testing::WithParamInterface<DirectoryNameCase> {};

// The executable is the directory name with only its last extension removed, for example
// "Engine.v2.bundle" becomes "Engine.v2".
TEST_P(ExecutableFromDirectoryName, LoadsTheNameWithoutExtension) {
    const fs::path directory = make_directory(GetParam().directory);
    install_fixture_executable(directory / GetParam().executable);

    EXPECT_TRUE(load(bundle_with_path(directory.string())));
}

const DirectoryNameCase directoryNameCases[] = {
    {"framework", "Engine.framework", "Engine"},
    {"last_extension_only", "Engine.v2.bundle", "Engine.v2"},
    {"no_extension", "Engine", "Engine"},
};

INSTANTIATE_TEST_SUITE_P(Directories, ExecutableFromDirectoryName, testing::ValuesIn(directoryNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct InfoExecutableCase {
    const char *name;
    std::vector<PlistEntry> entries;
    const char *expectedExecutable;
};

class ExecutableFromInfoPlist
    : public BundleTest,
      public testing::WithParamInterface<std::tuple<InfoExecutableCase, PlistFormat>> {};

TEST_P(ExecutableFromInfoPlist, NamesTheFileThatLoads) {
    const auto &[test, format] = GetParam();
    const fs::path directory = make_directory("Engine.framework");
    write_info_plist(directory, test.entries, format);
    // The fixture is placed only under the expected name, so the load succeeds only if the bundle
    // picks that file.
    install_fixture_executable(directory / test.expectedExecutable);

    EXPECT_TRUE(load(bundle_with_path(directory.string())));
}

TEST_P(ExecutableFromInfoPlist, NamesTheFileReportedMissing) {
    const auto &[test, format] = GetParam();
    const fs::path directory = make_directory("Engine.framework");
    write_info_plist(directory, test.entries, format);

    StderrCapture captured;
    EXPECT_FALSE(load(bundle_with_path(directory.string())));
    const std::string report = captured.finish();
    // The trailing ":" requires the full expected path to come right before the colon, not merely
    // somewhere in the report.
    EXPECT_NE(report.find((directory / test.expectedExecutable).string() + ":"), std::string::npos) << report;
}

const InfoExecutableCase infoExecutableCases[] = {
    {"named_in_info_plist", {{"CFBundleExecutable", std::string("Core")}}, "Core"},
    {"key_absent", {{"CFBundleName", std::string("Core")}}, "Engine"},
    {"value_not_a_string", {{"CFBundleExecutable", int64_t{7}}}, "Engine"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExecutableFromInfoPlist,
                         testing::Combine(testing::ValuesIn(infoExecutableCases),
                                          testing::ValuesIn(bothFormats)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    format_name(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace foundation_test
