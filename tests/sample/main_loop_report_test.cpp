/*
 * Tests how the program reports its state on reaching the main loop. escapeArgument's rendering of
 * argument bytes is checked on its own. The whole text mainLoopReport builds is checked from argc,
 * argv, an image header address and a flag for the app controller. Further cases check how the
 * header address is spelled and whether it is recognised as the executable's own ELF header.
 * Tables of cases feed the parameterised tests.
 */
#include "main_loop_report.h"

#include "executable_header.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace game_runtime {
namespace {

struct Escape {
    const char *argument;
    const char *escaped;
};

class EscapeArgumentTest : public ::testing::TestWithParam<Escape> {};

TEST_P(EscapeArgumentTest, SpellsOutWhatIsNotPrintableAscii) {
    EXPECT_EQ(escapeArgument(GetParam().argument), GetParam().escaped);
}

// Printable ASCII passes through unchanged, and backslash and quote gain a backslash. Newline and
// tab become C escapes, while bytes such as 0x01, 0x7f and 0xff become a two-digit lowercase \x
// escape. % and $ are left alone.
INSTANTIATE_TEST_SUITE_P(Bytes, EscapeArgumentTest,
                         ::testing::Values(Escape{"", ""}, Escape{"big world", "big world"},
                                           Escape{"back\\slash", "back\\\\slash"}, Escape{"\"q\"", "\\\"q\\\""},
                                           Escape{"a\nb\tc", "a\\nb\\tc"}, Escape{"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
                                           Escape{"\xc3\xa9\xff", "\\xc3\\xa9\\xff"}, Escape{"~ %s $x", "~ %s $x"}));

TEST(MainLoopReportTest, ListsTheArgumentsTheHeaderAndTheController) {
    char program[] = "GameApp";
    char argument[] = "two words";
    char *argv[] = {program, argument, nullptr};

    // Each argument is quoted on a line of its own. A null header prints as 0x0 and is not the
    // executable's, and true reports the controller as present.
    EXPECT_EQ(mainLoopReport({2, argv, nullptr, true}),
              "argc: 2\n"
              "argv[0]: \"GameApp\"\n"
              "argv[1]: \"two words\"\n"
              "image header: 0x0 (executable's own ELF header: no)\n"
              "app controller before main loop: present\n");
}

struct AddressSpelling {
    std::uintptr_t address;
    const char *line;
};

class ImageHeaderLineTest : public ::testing::TestWithParam<AddressSpelling> {};

// As %p spells an address: lowercase hex, no leading zeros; 0x0 for none.
TEST_P(ImageHeaderLineTest, SpellsTheAddressInHex) {
    // argc 0 with only the terminating null, so the report has no argument lines.
    char *argv[] = {nullptr};
    const std::string report = mainLoopReport({0, argv, reinterpret_cast<const void *>(GetParam().address), false});
    EXPECT_NE(report.find(GetParam().line), std::string::npos) << report;
}

// UINTPTR_MAX spells sixteen f digits, so these cases expect 64-bit pointers.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ImageHeaderLineTest,
    ::testing::Values(AddressSpelling{0, "image header: 0x0 ("}, AddressSpelling{0x1, "image header: 0x1 ("},
                      AddressSpelling{0xf0, "image header: 0xf0 ("},
                      AddressSpelling{0x55fd7ca60000, "image header: 0x55fd7ca60000 ("},
                      AddressSpelling{UINTPTR_MAX, "image header: 0xffffffffffffffff ("}));

TEST(MainLoopReportTest, RecognisesOnlyTheExecutablesOwnHeader) {
    char *argv[] = {nullptr};
    const void *header = executableElfHeader();
    const std::string own = mainLoopReport({0, argv, header, false});
    // One byte past the real header, so only the exact address counts as the executable's own.
    const std::string other = mainLoopReport({0, argv, static_cast<const char *>(header) + 1, false});

    EXPECT_NE(own.find("(executable's own ELF header: yes)"), std::string::npos) << own;
    EXPECT_NE(other.find("(executable's own ELF header: no)"), std::string::npos) << other;
    EXPECT_NE(own.find("app controller before main loop: none"), std::string::npos) << own;
}

}  // namespace
}  // namespace game_runtime
