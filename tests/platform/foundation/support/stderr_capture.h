#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace foundation_test {

// Sends everything written to file descriptor 2 into a temporary file until finish()
// (or destruction) puts the original stderr back.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Restores stderr and answers what was written meanwhile.
    std::string finish();

private:
    void restore();

    std::unique_ptr<std::FILE, decltype(&std::fclose)> capture_;
    int savedStderr_;
};

}  // namespace foundation_test
