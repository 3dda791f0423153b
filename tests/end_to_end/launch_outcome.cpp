/*
 * Checks a ChildResult against one of the three LaunchOutcome values, and prints those values for
 * gtest messages.
 */
#include "launch_outcome.h"

#include "app_bundle_fixture.h"

#include <gmock/gmock.h>

namespace end_to_end {

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

void expectRuns(const ChildResult &result, const std::string &argv0,
                const std::vector<std::string> &arguments) {
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.err, IsEmpty());
    // The argument lines can run to megabytes: on a mismatch only the start of the report is shown.
    const std::string argumentLines = reportArgumentLines(argv0, arguments);
    // ASSERT ends this helper on a mismatch, so the tail check below is never made against
    // misaligned text.
    ASSERT_TRUE(result.out.starts_with(argumentLines))
        << "the report's argument lines differ from argv; the report starts:\n"
        << result.out.substr(0, 1000);
    // The rest must match in full: one image header line with a hex address, then the controller
    // line, and nothing after it, since MatchesRegex matches the whole string.
    EXPECT_THAT(result.out.substr(argumentLines.size()),
                MatchesRegex("image header: 0x[0-9a-f]+ \\(executable's own ELF header: yes\\)\n"
                             "app controller before main loop: none\n"));
}

}  // namespace

std::ostream &operator<<(std::ostream &out, LaunchOutcome outcome) {
    switch (outcome) {
        case LaunchOutcome::Runs:
            return out << "runs";
        case LaunchOutcome::CannotStart:
            return out << "cannot start";
        case LaunchOutcome::LoaderRefuses:
            return out << "the dynamic loader refuses";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return out << "unknown outcome " << static_cast<int>(outcome);
}

void expectLaunchOutcome(const ChildResult &result, LaunchOutcome expected, const std::string &argv0,
                         const std::vector<std::string> &arguments) {
    // Every failure below carries the expected outcome in its message.
    SCOPED_TRACE(::testing::Message() << "expected: " << expected);
    switch (expected) {
        case LaunchOutcome::Runs:
            expectRuns(result, argv0, arguments);
            return;
        case LaunchOutcome::CannotStart:
            EXPECT_EQ(result.exitStatus, 1) << result.err;
            EXPECT_EQ(result.err, kCannotStartLine);
            EXPECT_THAT(result.out, IsEmpty());
            return;
        case LaunchOutcome::LoaderRefuses:
            EXPECT_EQ(result.exitStatus, 127) << result.err;
            EXPECT_THAT(result.err, HasSubstr("error while loading shared libraries"));
            EXPECT_THAT(result.out, IsEmpty());
            return;
    }
    // An out-of-range value fails the test rather than passing unchecked.
    ADD_FAILURE() << "unknown outcome " << static_cast<int>(expected);
}

}  // namespace end_to_end
