// A bundle copy with one file of its framework altered: the application either runs, or fails
// with its one line, or the dynamic loader refuses to start it. Never anything else.
#include "app_bundle_fixture.h"
#include "binary_property_list.h"
#include "elf_image.h"
#include "launch_outcome.h"

#include <elf.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace end_to_end {
namespace {

std::string plistNamingThePrincipalClassAs(const std::string &valueElement) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>CFBundleExecutable</key>\n\t<string>GameRuntime</string>\n"
           "\t<key>NSPrincipalClass</key>\n\t" +
           valueElement + "\n</dict>\n</plist>\n";
}

// The real plist cut right after the principal class's value: every needed key is
// there, but the document never closes.
std::string truncatedAfterThePrincipalClass(const std::string &real) {
    const std::string closingTag = "</string>";
    const std::size_t key = real.find("<key>NSPrincipalClass</key>");
    const std::size_t valueEnd = key == std::string::npos ? key : real.find(closingTag, key);
    if (valueEnd == std::string::npos)
        throw std::runtime_error("the built Info.plist names no principal class");
    return real.substr(0, valueEnd + closingTag.size());
}

// A shell script: text long enough to fill an ELF header, so it fails on its content
// rather than on its size.
constexpr char kTextFile[] =
    "#!/bin/sh\n"
    "# not a shared object, only text where the framework's binary belongs\n"
    "echo 'GameRuntime'\n";

// Cut inside the program headers, which the dynamic loader reads and checks. A cut
// further on, inside the mapped segments, is past what it checks: it maps beyond the
// end of the file and the process dies of SIGBUS before main, out of any launcher's reach.
std::string truncatedInsideTheProgramHeaders(const std::string &real) {
    return real.substr(0, programHeadersOffset(real) + 8);
}

// The real binary claiming another machine. Patching e_machine works for whatever
// machine the build targets, which a second compiler for a fixed machine would not.
std::string forAnotherMachine(const std::string &real) {
    std::string image = real;
    setMachine(image, machineOf(image) == EM_RISCV ? EM_S390 : EM_RISCV);
    return image;
}

constexpr char kInfoPlist[] = "Info.plist";
constexpr char kBinary[] = "GameRuntime";

struct DamageCase {
    const char *name;
    const char *file;  // inside GameRuntime.framework
    std::string (*contentFrom)(const std::string &original);
    LaunchOutcome expected;
};

void PrintTo(const DamageCase &damage, std::ostream *out) {
    *out << damage.name;
}

std::string nothing(const std::string &) {
    return {};
}

class AlteredFrameworkFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(AlteredFrameworkFileTest, EndsInOneOfTheClearOutcomes) {
    BundleCopy copy;
    const auto file = copy.framework() / GetParam().file;
    writeFile(file, GetParam().contentFrom(readFile(file)));

    expectLaunchOutcome(runApp(copy.executable()), GetParam().expected, copy.executable().string());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlteredFrameworkFileTest,
    ::testing::Values(
        DamageCase{"InfoPlistEmpty", kInfoPlist, nothing, LaunchOutcome::CannotStart},
        DamageCase{"InfoPlistTruncatedAfterThePrincipalClass", kInfoPlist, truncatedAfterThePrincipalClass,
                   LaunchOutcome::CannotStart},
        DamageCase{"InfoPlistAnArrayHoldingTheDictionary", kInfoPlist,
                   [](const std::string &) {
                       return std::string(
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n"
                           "<dict><key>NSPrincipalClass</key><string>GameRuntime</string></dict>\n"
                           "</array>\n</plist>\n");
                   },
                   LaunchOutcome::CannotStart},
        DamageCase{"InfoPlistPrincipalClassAnInteger", kInfoPlist,
                   [](const std::string &) { return plistNamingThePrincipalClassAs("<integer>7</integer>"); },
                   LaunchOutcome::CannotStart},
        DamageCase{"InfoPlistPrincipalClassAnArray", kInfoPlist,
                   [](const std::string &) {
                       return plistNamingThePrincipalClassAs("<array><string>GameRuntime</string></array>");
                   },
                   LaunchOutcome::CannotStart},
        // The same content as the built XML one: it must work just the same.
        DamageCase{"InfoPlistInTheBinaryFormat", kInfoPlist, binaryFromXmlPropertyList, LaunchOutcome::Runs},
        DamageCase{"BinaryEmpty", kBinary, nothing, LaunchOutcome::LoaderRefuses},
        DamageCase{"BinaryTruncatedInsideTheProgramHeaders", kBinary, truncatedInsideTheProgramHeaders,
                   LaunchOutcome::LoaderRefuses},
        DamageCase{"BinaryATextFile", kBinary, [](const std::string &) { return std::string(kTextFile); },
                   LaunchOutcome::LoaderRefuses},
        DamageCase{"BinaryForAnotherMachine", kBinary, forAnotherMachine, LaunchOutcome::LoaderRefuses},
        // Loads fine, but the principal class that its Info.plist names is never registered.
        DamageCase{"BinaryRegistersNoClass", kBinary,
                   [](const std::string &) { return readFile(CLASSLESS_FRAMEWORK_BINARY); },
                   LaunchOutcome::CannotStart}),
    [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace end_to_end
