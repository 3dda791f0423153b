// principalClass: loads the code, then the class Info.plist names; nil, silently, when
// Info.plist does not name a registered class.
#include <vector>

#include "support/bundle_test.h"
#include "support/stderr_capture.h"

namespace foundation_test {
namespace {

namespace fs = std::filesystem;

class PrincipalClassTest : public BundleTest {
protected:
    // A loadable Engine.framework in the temp directory.
    fs::path make_engine() {
        // The directory sits in the test's temporary directory, so each test builds its own
        // Engine.framework.
        const fs::path directory = make_directory("Engine.framework");
        // Without this copy the bundle has no executable and cannot load;
        // FailedLoadGivesNilAfterLoadsReport relies on that.
        install_fixture_executable(directory / "Engine");
        return directory;
    }

    // principalClass of the bundle, which must write nothing on stderr.
    Class silent_principal_class(const fs::path &directory) {
        const id bundle = bundle_with_path(directory.string());
        StderrCapture captured;
        // principalClass is sent with an id return type, so its result is reinterpreted as a
        // Class.
        const Class principal = reinterpret_cast<Class>(send<id>(bundle, "principalClass"));
        // finish() runs inside the assertion, so stderr is restored before any failure text is
        // printed, and that text is not captured.
        EXPECT_EQ(captured.finish(), "");
        return principal;
    }
};

TEST_F(PrincipalClassTest, LoadsTheCodeFirst) {
    const fs::path directory = make_engine();
    write_info_plist(directory, {{"NSPrincipalClass", std::string(LOADABLE_FIXTURE_CLASS)}},
                     PlistFormat::xml);
    const id bundle = bundle_with_path(directory.string());
    // The bundle must start unloaded; otherwise the check after principalClass would prove
    // nothing.
    ASSERT_FALSE(send<BOOL>(bundle, "isLoaded"));

    // The answer is ignored; only the loading that principalClass does as a side effect is checked
    // here.
    send<id>(bundle, "principalClass");

    EXPECT_TRUE(send<BOOL>(bundle, "isLoaded"));
}

struct PrincipalCase {
    const char *name;
    std::vector<PlistEntry> entries;
    const char *expectedClass;  // nullptr: Nil
};

class PrincipalClassFromInfoPlist
    : public PrincipalClassTest,
      public testing::WithParamInterface<std::tuple<PrincipalCase, PlistFormat>> {};

TEST_P(PrincipalClassFromInfoPlist, AnswersTheNamedRegisteredClass) {
    const auto &[test, format] = GetParam();
    const fs::path directory = make_engine();
    write_info_plist(directory, test.entries, format);

    const Class principal = silent_principal_class(directory);

    // A case with no expected class must give Nil. Any other case must give a class whose
    // registered name matches exactly.
    if (test.expectedClass == nullptr) {
        EXPECT_EQ(principal, Nil);
    } else {
        ASSERT_NE(principal, Nil);
        EXPECT_STREQ(class_getName(principal), test.expectedClass);
    }
}

// NSBundle is registered before the fixture loads, so naming it needs no fixture class. The
// int64_t value is stored as a number, not a string, and must give nil.
const PrincipalCase principalCases[] = {
    {"names_the_fixture_class",
     {{"NSPrincipalClass", std::string(LOADABLE_FIXTURE_CLASS)}},
     LOADABLE_FIXTURE_CLASS},
    {"names_a_foundation_class", {{"NSPrincipalClass", std::string("NSBundle")}}, "NSBundle"},
    {"key_absent", {{"CFBundleExecutable", std::string("Engine")}}, nullptr},
    {"unknown_class", {{"NSPrincipalClass", std::string("NoSuchClassAnywhere")}}, nullptr},
    {"value_not_a_string", {{"NSPrincipalClass", int64_t{42}}}, nullptr},
};

// Each of the five cases runs once as XML and once as binary, giving ten tests with names such as
// key_absent_binary.
INSTANTIATE_TEST_SUITE_P(Cases, PrincipalClassFromInfoPlist,
                         testing::Combine(testing::ValuesIn(principalCases), testing::ValuesIn(bothFormats)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    format_name(std::get<1>(info.param));
                         });

struct UnusableInfoPlistCase {
    const char *name;
    // An empty optional means no Info.plist file at all, which differs from an empty file.
    std::optional<std::string> contents;  // none: no Info.plist
};

class UnusableInfoPlist : public PrincipalClassTest,
                          public testing::WithParamInterface<UnusableInfoPlistCase> {};

TEST_P(UnusableInfoPlist, GivesNilSilently) {
    const fs::path directory = make_engine();
    // Only a case with contents writes the file; the missing case leaves the directory with just
    // the executable.
    if (GetParam().contents) write_file(directory / "Info.plist", *GetParam().contents);

    EXPECT_EQ(silent_principal_class(directory), Nil);
}

// Each entry is unusable as a dictionary of keys: an absent or empty file, a top-level array,
// unclosed XML, short binary, or random bytes. Garbage is built with an explicit length of 4
// because its leading NUL would otherwise end the string at zero bytes.
const UnusableInfoPlistCase unusableInfoPlistCases[] = {
    {"missing", std::nullopt},
    {"empty", ""},
    {"not_a_dictionary",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
     "version=\"1.0\"><array><string>" LOADABLE_FIXTURE_CLASS "</string></array></plist>\n"},
    {"malformed_xml", "<?xml version=\"1.0\"?><plist><dict><key>NSPrincipalClass</key>"},
    {"truncated_binary", "bplist00\xd1\x01\x02"},
    {"garbage", std::string("\x00\xff\x13\x37", 4)},
};

INSTANTIATE_TEST_SUITE_P(Contents, UnusableInfoPlist, testing::ValuesIn(unusableInfoPlistCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrincipalClassTest, FailedLoadGivesNilAfterLoadsReport) {
    // make_directory alone installs no executable, so loading the bundle must fail.
    const fs::path directory = make_directory("Engine.framework");
    write_info_plist(directory, {{"NSPrincipalClass", std::string("NSBundle")}}, PlistFormat::xml);
    const id bundle = bundle_with_path(directory.string());

    StderrCapture captured;
    const id principal = send<id>(bundle, "principalClass");
    const std::string report = captured.finish();

    EXPECT_EQ(principal, nil);
    // The report must name the executable path the load looked for.
    EXPECT_NE(report.find((directory / "Engine").string()), std::string::npos) << report;
    // Together with the check above, this holds only when the single newline is the last
    // character, so nothing but the load's one line was written.
    EXPECT_EQ(report.find('\n'), report.size() - 1) << "only load's line expected: " << report;
}

}  // namespace
}  // namespace foundation_test
