/*
 * Spawns a program with its stdout and stderr reopened on /dev/null through spawn file actions,
 * and times it with steady_clock around the spawn and the wait. DiscardedOutput owns those file
 * actions for one run and destroys them on every path. waitFor retries waitpid across signal
 * interruptions. The spawn calls answer error numbers rather than setting errno, and check turns a
 * non-zero one into std::system_error.
 */
#include "timed_spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

extern char **environ;

namespace {

void check(int error, const std::string &what) {
    if (error != 0) throw std::system_error(error, std::generic_category(), what);
}

class DiscardedOutput {
public:
    DiscardedOutput() {
        check(posix_spawn_file_actions_init(&actions_), "posix_spawn_file_actions_init");
        for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
            const int error =
                posix_spawn_file_actions_addopen(&actions_, descriptor, "/dev/null", O_WRONLY, 0);
            if (error != 0) {
                // A constructor that throws gets no destructor call, so the actions are destroyed
                // here before the throw.
                posix_spawn_file_actions_destroy(&actions_);
                check(error, "posix_spawn_file_actions_addopen /dev/null");
            }
        }
    }
    ~DiscardedOutput() { posix_spawn_file_actions_destroy(&actions_); }
    DiscardedOutput(const DiscardedOutput &) = delete;
    DiscardedOutput &operator=(const DiscardedOutput &) = delete;

    const posix_spawn_file_actions_t *get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

int waitFor(pid_t child, const std::string &program) {
    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid " + program);
    }
    return status;
}

}  // namespace

std::chrono::nanoseconds timedRun(const std::string &program) {
    const DiscardedOutput output;
    // posix_spawn takes a non-const argv, so argv[0] points into a mutable copy of the path.
    std::string argument0 = program;
    char *const argv[] = {argument0.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    check(posix_spawn(&child, program.c_str(), output.get(), nullptr, argv, environ),
          "posix_spawn " + program);
    const int status = waitFor(child, program);
    const auto end = std::chrono::steady_clock::now();

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " did not exit with status 0 (wait status " +
                                 std::to_string(status) + ")");
    }
    return end - start;
}
