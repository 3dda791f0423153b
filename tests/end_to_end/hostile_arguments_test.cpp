// Arguments as large as the system lets a process be started with arrive intact.
#include "app_bundle_fixture.h"
#include "launch_outcome.h"

#include <gtest/gtest.h>

namespace end_to_end {
namespace {

// The kernel takes one argument of at most 32 pages, NUL included: 128 KiB with 4 KiB pages.
constexpr std::size_t kLargestArgument = 128 * 1024 - 1;
constexpr std::size_t kArgumentCount = 9;
static_assert(kLargestArgument * kArgumentCount > 1024 * 1024, "more than 1 MiB of arguments in all");

// Printable bytes in a cycle of prime length, at a different phase in each argument, so
// that a byte lost, changed or swapped between arguments shows in the report. (Bytes
// that need escaping are the oddly named bundles' concern; here they would only
// quadruple the report.)
std::vector<std::string> largeArguments() {
    constexpr std::size_t kCycle = 89;
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < kArgumentCount; ++i) {
        std::string argument(kLargestArgument, '\0');
        for (std::size_t j = 0; j < argument.size(); ++j)
            argument[j] = static_cast<char>('#' + (i * 31 + j) % kCycle);
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

TEST(HostileArgumentsTest, MoreThanAMebibyteArrivesByteForByte) {
    const auto executable = builtBundle() / "GameApp";
    const std::vector<std::string> arguments = largeArguments();

    expectLaunchOutcome(runApp(executable, arguments), LaunchOutcome::Runs, executable.string(), arguments);
}

}  // namespace
}  // namespace end_to_end
