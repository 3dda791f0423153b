#pragma once

#include <objc/runtime.h>

namespace foundation_test {

// Pops on scope exit what the test autoreleased.
class AutoreleasePool {
public:
    AutoreleasePool() : token_(objc_autoreleasePoolPush()) {}
    ~AutoreleasePool() { objc_autoreleasePoolPop(token_); }
    AutoreleasePool(const AutoreleasePool &) = delete;
    AutoreleasePool &operator=(const AutoreleasePool &) = delete;

private:
    void *token_;
};

}  // namespace foundation_test
