/*
 * Runs loadRuntimeFramework under a trace and compares the resulting script of sends and
 * reference-count events with an expected sequence. Each expected sequence is joined, in call
 * order, from the fragments below. Each test bends the runtime through MethodOverride objects that
 * last until the test ends. These replace load, isLoaded, principalClass, getInstance,
 * appController, setExecuteHeader:, mainBundle or bundleWithPath:. The replacement implementations
 * are captureless lambdas or plain functions so that they convert to function pointers, which is
 * why they read and write file-level globals set by the test. On the failure paths, the expected
 * script shows every later send going to nil.
 */
#include "load_runtime_framework.h"

#include "executable_header.h"
#include "launcher_fixture.h"
#include "method_override.h"
#include "temporary_directory.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace launcher_test {
namespace {

using ::testing::ElementsAreArray;

using Script = std::vector<std::string>;

// What one call sends and takes up to the framework bundle, on every path that finds the bundle path.
const Script kUpToFrameworkBundle = {
    "NSBundle mainBundle",
    "retain main bundle",
    "main bundle bundlePath",
    "retain bundle path",
    "release main bundle",
    "bundle path stringByAppendingString:",
    "autorelease framework path",  // the new string comes back autoreleased
    "retain framework path",
    "release bundle path",
    "NSBundle bundleWithPath:",
};

// Appends the parts in the order given, so an empty list gives an empty script.
Script concat(std::initializer_list<Script> parts) {
    Script all;
    for (const Script &part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Follows a non-nil answer from bundleWithPath:. Tests that expect a load insert the "framework
// bundle load" line between this fragment and kToRuntimeInstance.
const Script kFoundFramework = {"retain framework bundle", "framework bundle isLoaded"};
const Script kToRuntimeInstance = {
    "framework bundle principalClass",
    "principal class getInstance",
    "retain runtime instance",
    "runtime instance appController",
};
// Appears only when appController answers nil. With a controller, its retain and release take this
// line's place.
const Script kHeaderHandOver = {"runtime instance setExecuteHeader:"};
// The references taken on the bundle and on the path are given back, and the runtime instance is
// returned autoreleased rather than released.
const Script kSuccessfulEnd = {
    "release framework bundle",
    "release framework path",
    "autorelease runtime instance",
};

class LoadRuntimeFrameworkTest : public LauncherTest {};

TEST_F(LoadRuntimeFrameworkTest, LoadsAFrameworkNotYetLoadedOnceBetweenIsLoadedAndPrincipalClass) {
    // If an earlier test in the same process had mapped the binary, isLoaded would answer YES and
    // the expected load line would be missing.
    ASSERT_FALSE(isFrameworkBinaryMapped()) << "each test needs a process of its own, as ctest runs them";

    const id result = traced(loadRuntimeFramework);

    EXPECT_EQ(result, runtimeInstance());
    EXPECT_THAT(script(), ElementsAreArray(concat({kUpToFrameworkBundle, kFoundFramework, {"framework bundle load"},
                                                   kToRuntimeInstance, kHeaderHandOver, kSuccessfulEnd})));
}

TEST_F(LoadRuntimeFrameworkTest, SendsNoLoadWhenTheDynamicLoaderMappedTheFrameworkAlready) {
    // Maps the binary as the dynamic loader would before main, so isLoaded answers YES and no load
    // is sent.
    loadFrameworkBinary();

    const id result = traced(loadRuntimeFramework);

    EXPECT_EQ(result, runtimeInstance());
    EXPECT_THAT(script(), ElementsAreArray(concat({kUpToFrameworkBundle, kFoundFramework, kToRuntimeInstance,
                                                   kHeaderHandOver, kSuccessfulEnd})));
}

TEST_F(LoadRuntimeFrameworkTest, IgnoresAFailedLoad) {
    MethodOverride failingLoad(objc_getClass("NSBundle"), "load", asImp(+[](id, SEL) -> BOOL { return NO; }));
    loadFrameworkBinary();  // so that the principal class is there even though load answered NO
    // With isLoaded forced to NO, load is still sent. Its NO answer changes nothing that follows,
    // so the script matches the first test's.
    MethodOverride notLoaded(objc_getClass("NSBundle"), "isLoaded", asImp(+[](id, SEL) -> BOOL { return NO; }));

    const id result = traced(loadRuntimeFramework);

    EXPECT_EQ(result, runtimeInstance());
    EXPECT_THAT(script(), ElementsAreArray(concat({kUpToFrameworkBundle, kFoundFramework, {"framework bundle load"},
                                                   kToRuntimeInstance, kHeaderHandOver, kSuccessfulEnd})));
}

// A global, because the replacement for appController is a captureless lambda and cannot carry the
// object itself.
id gAppController = nil;

TEST_F(LoadRuntimeFrameworkTest, WithAnApplicationControllerHandsNoHeaderAndReleasesTheControllerAtOnce) {
    loadFrameworkBinary();
    gAppController = newObject();
    roles_.name(gAppController, "app controller");
    MethodOverride controller(principalClass(), "appController", asImp(+[](id, SEL) { return gAppController; }));

    const id result = traced(loadRuntimeFramework);

    EXPECT_EQ(result, runtimeInstance());
    // The controller is retained and released straight away, and no setExecuteHeader: is sent to
    // the runtime instance.
    EXPECT_THAT(script(), ElementsAreArray(concat({kUpToFrameworkBundle, kFoundFramework, kToRuntimeInstance,
                                                   {"retain app controller", "release app controller"},
                                                   kSuccessfulEnd})));
    // Gives back the reference that newObject handed to the test.
    objc_release(gAppController);
}

std::vector<const void *> gHeaders;

TEST_F(LoadRuntimeFrameworkTest, WithoutAnApplicationControllerHandsOverTheExecutablesOwnHeaderOnce) {
    loadFrameworkBinary();
    gHeaders.clear();
    // The replacement records each header pointer it receives, so the count shows how many
    // hand-overs took place.
    MethodOverride recordHeader(principalClass(), "setExecuteHeader:",
                                asImp(+[](id, SEL, const void *header) { gHeaders.push_back(header); }));

    traced(loadRuntimeFramework);

    ASSERT_EQ(gHeaders.size(), 1u);
    // Checked twice: by address against the executable's own header, and by the magic bytes at
    // that address.
    EXPECT_EQ(gHeaders[0], game_runtime::executableElfHeader());
    EXPECT_TRUE(game_runtime::startsWithElfMagic(gHeaders[0]));
}

TEST_F(LoadRuntimeFrameworkTest, ASecondCallGoesThroughTheWholeSequenceAgainWithoutLoading) {
    traced(loadRuntimeFramework);
    const id second = traced(loadRuntimeFramework);

    EXPECT_EQ(second, runtimeInstance());
    // Only one call's sequence, without a load, is expected: the first call's load leaves isLoaded
    // answering YES for the second.
    EXPECT_THAT(script(), ElementsAreArray(concat({kUpToFrameworkBundle, kFoundFramework, kToRuntimeInstance,
                                                   kHeaderHandOver, kSuccessfulEnd})));
}

// A main bundle elsewhere than the test executable's own folder.
id gMainBundle = nil;

// Stands in for the class method mainBundle, which is why it is installed on the metaclass.
id otherMainBundle(Class, SEL) { return gMainBundle; }

void useAsMainBundle(const std::string &path) {
    gMainBundle = send<id>(objc_getClass("NSBundle"), "bundleWithPath:", string(path));
    // An ASSERT inside a void helper returns only from the helper. The calling test carries on
    // with gMainBundle left nil.
    ASSERT_NE(gMainBundle, nil) << path;
}

// The empty directory has no Frameworks folder, so bundleWithPath: answers nil. Every later send
// then goes to nil, and only the framework path, which was retained, gets released.
TEST_F(LoadRuntimeFrameworkTest, WithNoBundleAtTheFrameworkPathAnswersNilAndSendsTheRestToNil) {
    TemporaryDirectory emptyBundle;
    useAsMainBundle(emptyBundle.path().string());
    roles_.name(gMainBundle, "main bundle");
    MethodOverride elsewhere(metaclassOf(objc_getClass("NSBundle")), "mainBundle", asImp(otherMainBundle));

    const id result = traced(loadRuntimeFramework);

    EXPECT_EQ(result, nil);
    EXPECT_THAT(script(), ElementsAreArray(concat({kUpToFrameworkBundle,
                                                   {"nil isLoaded", "nil load", "nil principalClass",
                                                    "nil getInstance", "nil appController",
                                                    "nil setExecuteHeader:", "release framework path"}})));
}

TEST_F(LoadRuntimeFrameworkTest, WithNoPrincipalClassAnswersNil) {
    loadFrameworkBinary();
    MethodOverride noClass(objc_getClass("NSBundle"), "principalClass", asImp(+[](id, SEL) -> Class { return Nil; }));

    const id result = traced(loadRuntimeFramework);

    EXPECT_EQ(result, nil);
    // Without a principal class, getInstance goes to nil. No runtime instance exists to retain or
    // autorelease, so the script ends with the two releases.
    EXPECT_THAT(script(), ElementsAreArray(concat({kUpToFrameworkBundle, kFoundFramework,
                                                   {"framework bundle principalClass", "nil getInstance",
                                                    "nil appController", "nil setExecuteHeader:",
                                                    "release framework bundle", "release framework path"}})));
}

TEST_F(LoadRuntimeFrameworkTest, WithNoRuntimeInstanceAnswersNil) {
    loadFrameworkBinary();
    MethodOverride noInstance(metaclassOf(principalClass()), "getInstance", asImp(+[](id, SEL) -> id { return nil; }));

    const id result = traced(loadRuntimeFramework);

    EXPECT_EQ(result, nil);
    EXPECT_THAT(script(), ElementsAreArray(concat({kUpToFrameworkBundle, kFoundFramework,
                                                   {"framework bundle principalClass", "principal class getInstance",
                                                    "nil appController", "nil setExecuteHeader:",
                                                    "release framework bundle", "release framework path"}})));
}

std::vector<std::string> gFrameworkPaths;
// Set after the override is constructed, so that recordFrameworkPath can reach the implementation
// the override replaced.
const MethodOverride *gBundleWithPath = nullptr;

// Typed as the platform's own implementation is, since it is called directly.
id recordFrameworkPath(id bundleClass, SEL selector, id path) {
    gFrameworkPaths.push_back(utf8(path));
    // Forwarding to that saved implementation lets the framework still be found, so the result can
    // be checked as well.
    return gBundleWithPath->original<id (*)(id, SEL, id)>()(bundleClass, selector, path);
}

class FrameworkPathTest : public LauncherTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(FrameworkPathTest, IsTheBundlePathFollowedDirectlyByTheLiteral) {
    TemporaryDirectory root;
    const std::filesystem::path bundle = root.path() / GetParam();
    // The bundle gets a Frameworks folder whose GameRuntime.framework is a symlink to the real
    // framework.
    std::filesystem::create_directories(bundle / "Frameworks");
    std::filesystem::create_directory_symlink(frameworkPath(), bundle / "Frameworks" / "GameRuntime.framework");
    useAsMainBundle(bundle.string());
    gFrameworkPaths.clear();
    MethodOverride elsewhere(metaclassOf(objc_getClass("NSBundle")), "mainBundle", asImp(otherMainBundle));
    MethodOverride recording(metaclassOf(objc_getClass("NSBundle")), "bundleWithPath:", asImp(recordFrameworkPath));
    gBundleWithPath = &recording;

    // Not traced: only the recorded path and the result are checked.
    const id result = loadRuntimeFramework();

    // Exactly one path, formed by plain concatenation with no normalisation, so "dots..app" and
    // names with spaces appear unchanged.
    EXPECT_THAT(gFrameworkPaths, ElementsAreArray({bundle.string() + "/Frameworks/GameRuntime.framework"}));
    EXPECT_EQ(result, runtimeInstance()) << "the framework is found through that path";
}

// Covers bundle names with spaces, non-ASCII characters, bytes that are not valid UTF-8, no
// extension, and a doubled dot.
INSTANTIATE_TEST_SUITE_P(BundleNames, FrameworkPathTest,
                         ::testing::Values("Plain.app", "With spaces in it.app", "Ünïcødé ☃.app",
                                           "not UTF-8 \xff\xfe.app", "no extension", "dots..app"));

}  // namespace
}  // namespace launcher_test
