// Copies of the built application bundle, to run, break and move around.
#pragma once

#include "child_process.h"
#include "temporary_directory.h"

#include <filesystem>
#include <string>
#include <vector>

namespace end_to_end {

// build/GameApp.app as the build assembled it.
std::filesystem::path builtBundle();

// Copies build/GameApp.app to the destination, which must not exist yet.
void copyBuiltBundle(const std::filesystem::path &destination);

// A copy of the bundle inside a fresh temporary folder, under the given name.
class BundleCopy {
public:
    explicit BundleCopy(const std::string &name = "GameApp.app");

    const std::filesystem::path &bundle() const { return bundle_; }
    std::filesystem::path executable() const { return bundle_ / "GameApp"; }
    std::filesystem::path framework() const { return bundle_ / "Frameworks" / "GameRuntime.framework"; }
    const std::filesystem::path &folder() const { return folder_.path(); }

private:
    TemporaryDirectory folder_;
    std::filesystem::path bundle_;
};

// Runs the executable with argv[0] and the given arguments.
ChildResult runApp(const std::filesystem::path &executable, const std::vector<std::string> &arguments = {},
                   const std::string &argv0 = "", const std::filesystem::path &workingDirectory = {});

void writeFile(const std::filesystem::path &file, const std::string &content);
std::string readFile(const std::filesystem::path &file);

// An XML property list of string keys and values.
std::string infoPlist(const std::vector<std::pair<std::string, std::string>> &entries);

// A framework folder that must never be used: its binary is text, so loading it fails loudly.
void plantDecoyFramework(const std::filesystem::path &folder);

// The lines that open the main loop's report for this argv: argc, then each argument C-escaped.
std::string reportArgumentLines(const std::string &argv0, const std::vector<std::string> &arguments);

// The line the application writes when it cannot start the game runtime.
extern const char kCannotStartLine[];

}  // namespace end_to_end
