/*
 * Helpers for end-to-end tests of the built application bundle: they copy it into temporary
 * folders, run its executable as a child process with a chosen argv[0] and arguments, read and
 * write files, write property lists and a decoy framework, and predict the argument lines of the
 * main loop's report with the runtime's own escaping.
 */
#include "app_bundle_fixture.h"

#include "main_loop_report.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace end_to_end {

const char kCannotStartLine[] =
    "GameApp: the game runtime could not be started from Frameworks/GameRuntime.framework inside the application "
    "bundle\n";

std::filesystem::path builtBundle() { return GAME_APP_BUNDLE; }

void copyBuiltBundle(const std::filesystem::path &destination) {
    using std::filesystem::copy_options;
    // copy_symlinks copies links inside the bundle as links rather than copying the files they
    // point to.
    std::filesystem::copy(builtBundle(), destination, copy_options::recursive | copy_options::copy_symlinks);
}

// folder_ is declared before bundle_, so it already exists when bundle_ is built from its path.
BundleCopy::BundleCopy(const std::string &name) : bundle_(folder_.path() / name) { copyBuiltBundle(bundle_); }

ChildResult runApp(const std::filesystem::path &executable, const std::vector<std::string> &arguments,
                   const std::string &argv0, const std::filesystem::path &workingDirectory) {
    // An empty argv0 puts the executable's path in argv[0]; the given arguments follow it.
    ChildRun run{executable, {argv0.empty() ? executable.string() : argv0}, workingDirectory};
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    return runChild(run);
}

void writeFile(const std::filesystem::path &file, const std::string &content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    // Checked after writing, so a failed open and a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string readFile(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string reportArgumentLines(const std::string &argv0, const std::vector<std::string> &arguments) {
    // argv0 counts toward argc: argv0 GameApp with arguments {x} gives argc: 2, then an argv[0]
    // line and an argv[1] line.
    std::string lines = "argc: " + std::to_string(arguments.size() + 1) + "\n";
    lines += "argv[0]: \"" + game_runtime::escapeArgument(argv0.c_str()) + "\"\n";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string escaped = game_runtime::escapeArgument(arguments[i].c_str());
        lines += "argv[" + std::to_string(i + 1) + "]: \"" + escaped + "\"\n";
    }
    return lines;
}

std::string infoPlist(const std::vector<std::pair<std::string, std::string>> &entries) {
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto &[key, value] : entries) {
        plist += "\t<key>" + key + "</key>\n\t<string>" + value + "</string>\n";
    }
    return plist + "</dict>\n</plist>\n";
}

void plantDecoyFramework(const std::filesystem::path &folder) {
    const auto framework = folder / "Frameworks" / "GameRuntime.framework";
    std::filesystem::create_directories(framework);
    writeFile(framework / "Info.plist",
              infoPlist({{"CFBundleExecutable", "GameRuntime"}, {"NSPrincipalClass", "DecoyRuntime"}}));
    writeFile(framework / "GameRuntime", "not a binary\n");
}

}  // namespace end_to_end
