// CFSTR objects: laid out by the compiler, used like any NSString, never counted or freed.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/autorelease_pool.h"
#include "support/message.h"
#include "support/trace_counts.h"

namespace foundation_test {
namespace {

TEST(ConstantString, TakingTheLiteralSendsNothingAndAllocatesNothing) {
    // Any send or allocation while taking the literal would show as an event.
    objc_trace::start();
    CFStringRef literal = CFSTR("/Frameworks/Fixture.framework");
    const std::vector<objc_trace::Event> events = objc_trace::stop();

    EXPECT_TRUE(events.empty());
    // Only an address inside a loaded image has a module; a heap object would not.
    Dl_info module{};
    EXPECT_NE(dladdr(literal, &module), 0);
    // The length field counts the literal's characters, without a terminator.
    EXPECT_EQ(literal->length, std::strlen("/Frameworks/Fixture.framework"));
}

TEST(ConstantString, IsAnNSStringOfTheConstantStringClass) {
    CFStringRef text = CFSTR("text");
    const id literal = as_id(text);

    // The isa field is the address of the constant-string class reference.
    EXPECT_EQ(text->isa, static_cast<const void *>(__CFConstantStringClassReference));
    EXPECT_EQ(class_name_of(literal), "__NSCFConstantString");
    EXPECT_EQ(class_getSuperclass(object_getClass(literal)), objc_getClass("NSString"));
    EXPECT_EQ(bytes_of(literal), "text");
}

struct CountingOperation {
    const char *name;
    std::function<void(id)> apply;
};

class ConstantStringCounting : public testing::TestWithParam<CountingOperation> {};

TEST_P(ConstantStringCounting, LeavesTheStringAlone) {
    const id literal = as_id(CFSTR("never freed"));
    // A baseline, so the check does not depend on which count the runtime reports for constant
    // strings.
    const auto countBefore = send<NSUInteger>(literal, "retainCount");

    // Each operation is repeated three times, so a change that shows only after repeated calls is
    // also caught.
    for (int step = 0; step < 3; ++step) {
        const TraceCounts counts = traced(literal, [&] { GetParam().apply(literal); });
        EXPECT_EQ(counts.deallocs, 0u) << "step " << step;
        EXPECT_EQ(send<NSUInteger>(literal, "retainCount"), countBefore) << "step " << step;
    }
    EXPECT_EQ(bytes_of(literal), "never freed");
}

// Covers both the runtime functions and the retain and release messages. The pool case releases
// the string when its scope closes.
const CountingOperation countingOperations[] = {
    {"objc_retain", [](id s) { objc_retain(s); }},
    {"objc_release", [](id s) { objc_release(s); }},
    {"objc_autorelease_then_pop",
     [](id s) {
         AutoreleasePool pool;
         objc_autorelease(s);
     }},
    {"retain_message", [](id s) { send<id>(s, "retain"); }},
    {"release_message", [](id s) { send<void>(s, "release"); }},
};

INSTANTIATE_TEST_SUITE_P(Operations, ConstantStringCounting, testing::ValuesIn(countingOperations),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace foundation_test
