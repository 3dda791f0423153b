/*
 * Captures descriptor 2 in an anonymous temporary file. The constructor flushes stderr, saves a
 * duplicate of descriptor 2 and points it at the file. restore puts the saved descriptor back and
 * sets savedStderr_ to -1, so a later call by finish or the destructor does nothing. finish
 * restores first, then rewinds and reads everything the file holds.
 */
#include "stderr_capture.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace foundation_test {

namespace {

[[noreturn]] void fail(const char *what) {
    // errno is read when the exception is built, just after the call that failed.
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

StderrCapture::StderrCapture() : capture_(std::tmpfile(), std::fclose), savedStderr_(-1) {
    if (capture_ == nullptr) fail("cannot make a file for stderr");
    // The flush sends output buffered before the capture to the real stderr, not into the file.
    std::fflush(stderr);
    savedStderr_ = dup(STDERR_FILENO);
    if (savedStderr_ < 0 || dup2(fileno(capture_.get()), STDERR_FILENO) < 0) fail("cannot redirect stderr");
}

StderrCapture::~StderrCapture() {
    restore();
}

void StderrCapture::restore() {
    if (savedStderr_ < 0) return;
    // This flushes what stdio buffered during the capture into the file before descriptor 2 is
    // switched back.
    std::fflush(stderr);
    dup2(savedStderr_, STDERR_FILENO);
    close(savedStderr_);
    savedStderr_ = -1;
}

std::string StderrCapture::finish() {
    restore();
    std::string written;
    std::rewind(capture_.get());
    char buffer[4096];
    for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, capture_.get())) > 0;)
        written.append(buffer, count);
    if (std::ferror(capture_.get())) fail("cannot read captured stderr");
    return written;
}

}  // namespace foundation_test
