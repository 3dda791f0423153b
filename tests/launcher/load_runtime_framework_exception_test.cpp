/*
 * Checks that loadRuntimeFramework, when any one message it sends raises, releases what it holds
 * in a fixed order and lets the same exception object reach its caller. Each RaisingCall names a
 * selector, where the raising implementation goes, and the release lines expected after that send
 * in the trace script. The test maps the framework first, installs the override through
 * MethodOverride, runs the launcher traced, then compares the caught object and the release lines.
 */
#include "load_runtime_framework.h"

#include "launcher_fixture.h"
#include "method_override.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

namespace launcher_test {
namespace {

using ::testing::ElementsAreArray;

// Where the raising method is injected.
enum class Owner { bundleClass, bundle, string, principalClass, runtimeInstance };

struct RaisingCall {
    const char *selector;
    Owner owner;
    std::vector<std::string> releasedInOrder;
};

// Shared by the later calls: once the framework bundle exists, it and its path are released in
// this order.
const std::vector<std::string> kBundleAndPath = {"release framework bundle", "release framework path"};
const std::vector<std::string> kInstanceBundleAndPath = {"release runtime instance", "release framework bundle",
                                                          "release framework path"};

// Expected releases grow with what has been obtained before the raising send; mainBundle raises
// before anything is held, so no release follows it.
const RaisingCall kRaisingCalls[] = {
    {"mainBundle", Owner::bundleClass, {}},
    {"bundlePath", Owner::bundle, {"release main bundle"}},
    {"stringByAppendingString:", Owner::string, {"release bundle path"}},
    {"bundleWithPath:", Owner::bundleClass, {"release framework path"}},
    {"isLoaded", Owner::bundle, kBundleAndPath},
    {"load", Owner::bundle, kBundleAndPath},
    {"principalClass", Owner::bundle, kBundleAndPath},
    {"getInstance", Owner::principalClass, kBundleAndPath},
    {"appController", Owner::runtimeInstance, kInstanceBundleAndPath},
    {"setExecuteHeader:", Owner::runtimeInstance, kInstanceBundleAndPath},
};

id gException = nil;

// The raising method's implementation, which throws the test's shared exception object.
void raise(id, SEL) { objc_exception_throw(gException); }

Class ownerClass(Owner owner) {
    const auto bundleClass = objc_getClass("NSBundle");
    switch (owner) {
        // Class methods live on the metaclass, so selectors sent to the class itself are injected
        // there.
        case Owner::bundleClass: return metaclassOf(bundleClass);
        case Owner::bundle: return bundleClass;
        case Owner::string:
            // The class of an actual bundlePath answer, so the override reaches the string the
            // launcher appends to.
            return object_getClass(send<id>(send<id>(bundleClass, "mainBundle"), "bundlePath"));
        case Owner::principalClass: return metaclassOf(principalClass());
        case Owner::runtimeInstance: return principalClass();
    }
    return Nil;
}

// The release lines that follow the send of the raising selector.
std::vector<std::string> releasesAfter(const std::vector<std::string> &script, const std::string &selector) {
    auto raising = std::find_if(script.begin(), script.end(), [&](const std::string &line) {
        // Finds the first line ending with the selector; if none does, raising is the end and no
        // releases are returned.
        return line.ends_with(" " + selector);
    });
    std::vector<std::string> releases;
    std::copy_if(raising, script.end(), std::back_inserter(releases),
                 [](const std::string &line) { return line.starts_with("release "); });
    return releases;
}

class LoaderExceptionTest : public LauncherTest, public ::testing::WithParamInterface<RaisingCall> {};

TEST_P(LoaderExceptionTest, ReleasesWhatIsHeldInOrderAndPassesTheSameException) {
    const RaisingCall &call = GetParam();
    loadFrameworkBinary();  // so that the framework's methods exist to be injected
    gException = newObject();
    roles_.name(gException, "exception");
    std::optional<MethodOverride> notLoaded;
    // isLoaded is made to answer NO for the load case, because loadFrameworkBinary has already
    // mapped the binary.
    if (call.selector == std::string("load")) {
        notLoaded.emplace(objc_getClass("NSBundle"), "isLoaded", asImp(+[](id, SEL) -> BOOL { return NO; }));
    }
    MethodOverride raising(ownerClass(call.owner), call.selector, asImp(raise));

    id caught = nil;
    try {
        traced(loadRuntimeFramework);
    } catch (id exception) {
        caught = exception;
    }

    EXPECT_EQ(caught, gException) << "the very exception reaches the caller";
    EXPECT_THAT(releasesAfter(script(), call.selector), ElementsAreArray(call.releasedInOrder));
    // The object from newObject is owned by the test, so it is released here.
    objc_release(gException);
}

INSTANTIATE_TEST_SUITE_P(EachRaisingCall, LoaderExceptionTest, ::testing::ValuesIn(kRaisingCalls),
                         [](const ::testing::TestParamInfo<RaisingCall> &info) {
                             std::string name = info.param.selector;
                             std::erase(name, ':');
                             return name;
                         });

}  // namespace
}  // namespace launcher_test
