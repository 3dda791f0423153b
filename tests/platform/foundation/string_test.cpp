// NSString made at run time and constant, as receiver and as argument.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/autorelease_pool.h"
#include "support/message.h"
#include "support/trace_counts.h"

namespace foundation_test {
namespace {

enum class StringKind { constant, dynamic };

// Gives the suffix used in generated test names.
const char *kind_name(StringKind kind) {
    return kind == StringKind::constant ? "constant" : "dynamic";
}

// The text as a string of the kind: the literal itself, or a run-time copy of its bytes.
id string_of_kind(StringKind kind, CFStringRef text) {
    // A constant kind answers the literal object itself. A dynamic kind builds a new NSString from
    // the literal's bytes, so both kinds hold the same bytes.
    return kind == StringKind::constant ? as_id(text) : string_with_bytes(text->bytes);
}

const StringKind bothKinds[] = {StringKind::constant, StringKind::dynamic};

class StringTest : public testing::Test {
protected:
    // Strings the tests make are autoreleased into this pool, which drains when each test ends.
    AutoreleasePool pool;
};

// stringWithUTF8String:

struct ByteCase {
    const char *name;
    const char *bytes;
};

class StringWithUTF8String : public StringTest, public testing::WithParamInterface<ByteCase> {};

TEST_P(StringWithUTF8String, KeepsTheBytesExactly) {
    const id string = string_with_bytes(GetParam().bytes);

    // The class must be exactly NSString, not some other class answering to the same messages.
    EXPECT_EQ(class_name_of(string), "NSString");
    // The UTF8String bytes must come back unchanged, including the cases that are not valid UTF-8.
    // The cases show these are neither rejected nor replaced.
    EXPECT_EQ(bytes_of(string), GetParam().bytes);
}

const ByteCase byteCases[] = {
    {"empty", ""},
    {"ascii", "/usr/lib/app"},
    {"multi_byte", "/caf\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC"},
    {"four_byte", "\xF0\x9F\x98\x80"},
    {"not_utf8", "/data/\xFF\xFE\x80 raw"},
    {"encoded_surrogate", "\xED\xA0\x80"},
};

INSTANTIATE_TEST_SUITE_P(Bytes, StringWithUTF8String, testing::ValuesIn(byteCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StringTest, StringWithNullBytesIsNil) {
    EXPECT_EQ(string_with_bytes(nullptr), nil);
}

// This test uses no StringTest fixture. It pushes its own pool so it can watch the pop.
TEST(StringOwnership, MadeStringIsAutoreleased) {
    void *token = objc_autoreleasePoolPush();
    // Tracing covers only the creation, so made counts just what stringWithUTF8String: does to the
    // new string.
    objc_trace::start();
    const id string = string_with_bytes("owned by the pool");
    const TraceCounts made = counts_for(objc_trace::stop(), string);
    // The new string is autoreleased once and still alive, so the caller does not own it.
    EXPECT_EQ(made.autoreleases, 1u);
    EXPECT_EQ(made.deallocs, 0u);

    // Popping the pool is what frees it, exactly once. After this the string is only compared as a
    // pointer in the trace.
    const TraceCounts popped = traced(string, [&] { objc_autoreleasePoolPop(token); });
    EXPECT_EQ(popped.deallocs, 1u);
}

// stringByAppendingString:

struct AppendCase {
    const char *name;
    CFStringRef receiver;
    CFStringRef argument;
    const char *expected;
};

// The cases show plain byte concatenation with no path rules: no slash is added between parts and
// a doubled slash is kept. Empty parts add nothing.
const AppendCase appendCases[] = {
    {"path_and_framework", CFSTR("/opt/App.app"), CFSTR("/Frameworks/Fixture.framework"),
     "/opt/App.app/Frameworks/Fixture.framework"},
    {"no_separator_added", CFSTR("/opt"), CFSTR("App"), "/optApp"},
    {"no_slash_collapsed", CFSTR("/opt/"), CFSTR("/App"), "/opt//App"},
    {"empty_receiver", CFSTR(""), CFSTR("/App"), "/App"},
    {"empty_argument", CFSTR("/opt"), CFSTR(""), "/opt"},
    {"both_empty", CFSTR(""), CFSTR(""), ""},
    {"raw_bytes_kept", CFSTR("/\xFF"), CFSTR("\xC3\xA9\xFE"), "/\xFF\xC3\xA9\xFE"},
};

class StringByAppending : public StringTest,
                          public testing::WithParamInterface<std::tuple<AppendCase, StringKind, StringKind>> {
};

// Every case runs for all four pairings of constant and dynamic receiver and argument.
TEST_P(StringByAppending, AnswersANewStringOfBothInOrder) {
    const auto &[test, receiverKind, argumentKind] = GetParam();
    const id receiver = string_of_kind(receiverKind, test.receiver);
    const id argument = string_of_kind(argumentKind, test.argument);

    const id joined = send<id>(receiver, "stringByAppendingString:", argument);

    EXPECT_EQ(bytes_of(joined), test.expected);
    // Even when one side is empty, the answer is a new object rather than the other operand.
    EXPECT_NE(joined, receiver);
    EXPECT_NE(joined, argument);
    // Appending must leave both operands holding their original bytes.
    EXPECT_EQ(bytes_of(receiver), test.receiver->bytes);
    EXPECT_EQ(bytes_of(argument), test.argument->bytes);
}

// 7 cases × 2 receiver kinds × 2 argument kinds make 28 tests.
INSTANTIATE_TEST_SUITE_P(Cases, StringByAppending,
                         testing::Combine(testing::ValuesIn(appendCases), testing::ValuesIn(bothKinds),
                                          testing::ValuesIn(bothKinds)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    kind_name(std::get<1>(info.param)) + "_" +
                                    kind_name(std::get<2>(info.param));
                         });

class StringByAppendingNil : public StringTest, public testing::WithParamInterface<StringKind> {};

TEST_P(StringByAppendingNil, RaisesAnNSException) {
    const id receiver = string_of_kind(GetParam(), CFSTR("/opt"));
    // These stay empty if nothing is thrown, so the EXPECTs below then fail.
    std::string raisedClass;
    std::string reason;
    try {
        send<id>(receiver, "stringByAppendingString:", id{nil});
    } catch (id exception) {
        raisedClass = class_name_of(exception);
        reason = send<const char *>(exception, "reason");
    }
    EXPECT_EQ(raisedClass, "NSException");
    // The reason must mention the selector that was sent a nil argument.
    EXPECT_NE(reason.find("stringByAppendingString:"), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(Receivers, StringByAppendingNil, testing::ValuesIn(bothKinds),
                         [](const auto &info) { return std::string(kind_name(info.param)); });

// length

struct LengthCase {
    const char *name;
    CFStringRef text;
    NSUInteger utf16Units;
};

// Lengths count UTF-16 units, so a four-byte sequence counts as 2 (a surrogate pair). The stray,
// truncated and out-of-range cases count each such byte as one unit; for example, stray_byte
// counts a, the stray byte and b as 3. Literals are split before a following a or b because a hex
// escape would otherwise swallow those hex digits.
const LengthCase lengthCases[] = {
    {"empty", CFSTR(""), 0},
    {"ascii", CFSTR("Fixture"), 7},
    {"two_byte", CFSTR("caf\xC3\xA9"), 4},
    {"three_byte", CFSTR("\xE6\x97\xA5\xE6\x9C\xAC"), 2},
    {"four_byte_is_a_surrogate_pair", CFSTR("\xF0\x9F\x98\x80"), 2},
    {"mixed",
     CFSTR("a\xF0\x9F\x98\x80"
           "b\xC3\xA9"),
     5},
    {"stray_byte",
     CFSTR("a\xFF"
           "b"),
     3},
    {"truncated_sequence",
     CFSTR("\xE6\x97"
           "a"),
     3},
    {"overlong_form", CFSTR("\xC0\xAF"), 2},
    {"encoded_surrogate", CFSTR("\xED\xA0\x80"), 3},
    {"beyond_unicode", CFSTR("\xF4\x90\x80\x80"), 4},
    {"largest_character", CFSTR("\xF4\x8F\xBF\xBF"), 2},
};

class StringLength : public StringTest,
                     public testing::WithParamInterface<std::tuple<LengthCase, StringKind>> {};

TEST_P(StringLength, CountsUTF16CodeUnits) {
    const auto &[test, kind] = GetParam();
    EXPECT_EQ(send<NSUInteger>(string_of_kind(kind, test.text), "length"), test.utf16Units);
}

// 12 cases × 2 kinds make 24 tests.
INSTANTIATE_TEST_SUITE_P(Cases, StringLength,
                         testing::Combine(testing::ValuesIn(lengthCases), testing::ValuesIn(bothKinds)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    kind_name(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace foundation_test
