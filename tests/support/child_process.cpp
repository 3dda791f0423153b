/*
 * Starts a program with posix_spawnp, with stdin on /dev/null and stdout and stderr written to
 * files in a temporary directory. It waits for the program to end, then reads both files back into
 * a ChildResult. When CROSSCOMPILING_EMULATOR names an emulator, the emulator is started instead
 * and is given the executable. Setup and spawn errors throw std::system_error.
 */
#include "child_process.h"

#include "temporary_directory.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <sstream>
#include <system_error>

extern char **environ;

namespace {

// Splits the macro on '|' and drops empty pieces, so "a||-b" gives two words and an empty macro
// gives none, which means a direct start.
std::vector<std::string> emulatorPrefix() {
    std::vector<std::string> words;
    std::istringstream list{CROSSCOMPILING_EMULATOR};
    for (std::string word; std::getline(list, word, '|');) {
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

// If the file cannot be opened, the stream fails and this returns an empty string.
std::string contentOf(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The posix_spawn functions return the error number instead of setting errno, so it is passed in
// here.
void check(int error, const char *what) {
    if (error != 0) throw std::system_error(error, std::generic_category(), what);
}

// Destroys the actions on every path, including when a later check throws.
class FileActions {
public:
    FileActions() { check(posix_spawn_file_actions_init(&actions_), "posix_spawn_file_actions_init"); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions &) = delete;
    FileActions &operator=(const FileActions &) = delete;
    posix_spawn_file_actions_t *get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

ChildResult runChild(const ChildRun &run) {
    // The child's output goes to files, so that no pipe can fill up and stall it.
    TemporaryDirectory outputs;
    const auto outPath = outputs.path() / "out";
    const auto errPath = outputs.path() / "err";

    if (run.argv.empty()) throw std::invalid_argument("a child needs argv[0]");
    std::vector<std::string> arguments = emulatorPrefix();
    std::string program;
    if (arguments.empty()) {
        program = run.executable.string();
        arguments = run.argv;
    } else {
        // The emulator takes the program's path, and its argv[0] through -0.
        program = arguments.front();
        // With emulator "e", argv {"name","x"} and executable "/bin/p", this gives: e -0 name
        // /bin/p x.
        arguments.insert(arguments.end(), {"-0", run.argv.front(), run.executable.string()});
        arguments.insert(arguments.end(), run.argv.begin() + 1, run.argv.end());
    }
    std::vector<char *> argv;
    // These pointers point into arguments, so arguments must not change after this point.
    for (std::string &argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    FileActions actions;
    check(posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0), "stdin");
    check(posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT, 0600),
          "stdout");
    check(posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT, 0600),
          "stderr");
    if (!run.workingDirectory.empty()) {
        check(posix_spawn_file_actions_addchdir_np(actions.get(), run.workingDirectory.c_str()), "chdir");
    }

    pid_t pid = 0;
    check(posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ),
          ("posix_spawn " + program).c_str());
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) throw std::system_error(errno, std::generic_category(), "waitpid");

    // A child killed by signal 9 reports 137.
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Reads the files before the TemporaryDirectory is destroyed on return and removes them.
    return {exitStatus, contentOf(outPath), contentOf(errPath)};
}
