/*
 * Runs the application's main, linked in as launcherMain, under a trace and checks what main does
 * around the loader: the releases it sends, the pool pop, the exit status and the message on
 * stderr. SetUp maps the framework binary as the dynamic loader would and names an exception
 * object and a sentinel so their reference counts show in the script. Most tests replace the
 * main-loop method on the principal class, either recording its arguments or raising. fromMainLoop
 * trims the script so that only the part from the main-loop send onward is compared. The raising
 * tests use a sentinel left in the innermost pool: a missing "release sentinel" line shows that no
 * pool was popped.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "launcher_fixture.h"
#include "method_override.h"

// The application's own main, built into this test under another name.
int launcherMain(int argc, char *argv[]);

namespace launcher_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const char kMainLoop[] = "runUIApplicationMainWithArgc:argv:";

// The script from the hand-over to the main loop on.
std::vector<std::string> fromMainLoop(const std::vector<std::string> &script) {
    // If no line ends with the selector, handOver is end() and the result is empty.
    auto handOver = std::find_if(script.begin(), script.end(),
                                 [](const std::string &line) { return line.ends_with(kMainLoop); });
    return {handOver, script.end()};
}

struct MainLoopCall {
    // The -1 and nullptr defaults show that the main loop was never called.
    int argc = -1;
    char **argv = nullptr;
};
MainLoopCall gMainLoopCall;

// Replaces the main loop, so main returns instead of running one, and keeps the exact count and
// vector it received.
void recordMainLoop(id, SEL, int argc, char **argv) {
    gMainLoopCall = {argc, argv};
}

id gException = nil;
id gSentinel = nil;

// Leaves an object in the innermost pool, then raises: a pop on the way out would release it.
void autoreleaseAndRaise(id, SEL) {
    // Retaining before autoreleasing keeps the test's own reference intact. Any pool pop would
    // show up as a "release sentinel" line.
    objc_autorelease(objc_retain(gSentinel));
    objc_exception_throw(gException);
}

class MainTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        loadFrameworkBinary();  // as the dynamic loader does before main
        // Cleared so that a previous test's recorded call cannot satisfy this test's checks.
        gMainLoopCall = {};
        gException = newObject();
        gSentinel = newObject();
        roles_.name(gException, "exception");
        roles_.name(gSentinel, "sentinel");
    }
    void TearDown() override {
        LauncherTest::TearDown();
        // Gives back the references newObject handed over in SetUp.
        objc_release(gException);
        objc_release(gSentinel);
    }

    // The application's main, traced, started as "GameApp" with no arguments.
    int runMain() {
        // A writable array, because argv elements are char * rather than const char *.
        char program[] = "GameApp";
        char *argv[] = {program, nullptr};
        return traced([&] { return launcherMain(1, argv); });
    }

    // The exception that leaves main, or nil.
    id exceptionFromMain() {
        try {
            runMain();
        } catch (id exception) {
            return exception;
        }
        return nil;
    }
};

TEST_F(MainTest, ReleasesTheInstanceOnceThenPopsThePoolThenReturnsZero) {
    MethodOverride mainLoop(principalClass(), kMainLoop, asImp(recordMainLoop));

    const int status = runMain();

    EXPECT_EQ(status, 0);
    EXPECT_THAT(fromMainLoop(script()),
                ElementsAre("runtime instance runUIApplicationMainWithArgc:argv:",
                            "release runtime instance",  // main's own reference
                            "release runtime instance",  // the pool: the loader's return
                            "release framework path", "dealloc framework path"));
}

class ArgumentsTest : public MainTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ArgumentsTest, ReachTheFrameworkAsTheVeryCountAndVector) {
    MethodOverride mainLoop(principalClass(), kMainLoop, asImp(recordMainLoop));
    std::vector<std::string> storage = GetParam();
    std::vector<char *> argv;
    // Points each argv slot at a string in storage, which outlives the call. The empty case passes
    // argc 0 with a vector holding only the null terminator.
    for (std::string &argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);

    launcherMain(static_cast<int>(storage.size()), argv.data());

    EXPECT_EQ(gMainLoopCall.argc, static_cast<int>(storage.size()));
    // Compared by address: main must pass the very vector it received, not a copy.
    EXPECT_EQ(gMainLoopCall.argv, argv.data());
    for (std::size_t i = 0; i < storage.size(); ++i) EXPECT_EQ(argv[i], storage[i].data()) << "left in place";
}

INSTANTIATE_TEST_SUITE_P(Vectors, ArgumentsTest,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"GameApp"},
                                           std::vector<std::string>{"GameApp", "", "two words", "\"quoted\"",
                                                                    "line\nbreak", "\xff\xfe not UTF-8"}));

TEST_F(MainTest, WithoutARuntimeInstanceStillReleasesAndPopsThenFailsWithOneLine) {
    MethodOverride noInstance(metaclassOf(principalClass()), "getInstance",
                              asImp(+[](id, SEL) -> id { return nil; }));

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runMain();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 1);
    EXPECT_THAT(out, IsEmpty());
    EXPECT_EQ(
        err,
        "GameApp: the game runtime could not be started from Frameworks/GameRuntime.framework inside the "
        "application bundle\n");
    // With a nil instance, the main loop goes to nil and neither release of the instance appears,
    // yet the pool is still popped.
    EXPECT_THAT(fromMainLoop(script()), ElementsAre("nil runUIApplicationMainWithArgc:argv:",
                                                    "release framework path", "dealloc framework path"));
}

TEST_F(MainTest, AnExceptionFromTheMainLoopReleasesTheInstanceOnceAndLeavesThePoolOpen) {
    MethodOverride mainLoop(principalClass(), kMainLoop, asImp(autoreleaseAndRaise));

    EXPECT_EQ(exceptionFromMain(), gException);
    // Only main's own release of the instance follows the exception. No sentinel or framework path
    // release appears, so the pool was not popped.
    EXPECT_THAT(fromMainLoop(script()),
                ElementsAre("runtime instance runUIApplicationMainWithArgc:argv:", "retain sentinel",
                            "autorelease sentinel", "retain exception", "release runtime instance"));
}

TEST_F(MainTest, AnExceptionFromTheLoaderReleasesNothingAndLeavesThePoolOpen) {
    MethodOverride raising(metaclassOf(objc_getClass("NSBundle")), "mainBundle", asImp(autoreleaseAndRaise));

    EXPECT_EQ(exceptionFromMain(), gException);
    // The raise comes from the first send, so nothing has been retained yet and the script stops
    // at the exception.
    EXPECT_THAT(script(), ElementsAre("NSBundle mainBundle", "retain sentinel", "autorelease sentinel",
                                      "retain exception"));
}

}  // namespace
}  // namespace launcher_test
