// Autorelease pools: one stack of objects per thread, split by boundaries. A token
// names one boundary and is never reused, so a stale, foreign or out-of-order pop is
// recognised instead of draining the wrong objects.
#include "autorelease_pool.h"

#include <objc/runtime.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::atomic<uintptr_t> lastToken{0};

class AutoreleaseStack {
public:
    AutoreleaseStack() = default;
    AutoreleaseStack(const AutoreleaseStack &) = delete;
    AutoreleaseStack &operator=(const AutoreleaseStack &) = delete;

    // A thread's leftovers are released when it exits.
    ~AutoreleaseStack() {
        boundaries_.clear();
        release_down_to(0);
    }

    void *push() {
        void *token = reinterpret_cast<void *>(lastToken.fetch_add(1, std::memory_order_relaxed) + 1);
        boundaries_.push_back({.token = token, .depth = objects_.size()});
        return token;
    }

    void add(id object) { objects_.push_back(object); }

    void pop(void *token) {
        size_t index = boundaries_.size();
        while (index > 0 && boundaries_[index - 1].token != token) --index;
        if (index == 0) {
            std::fprintf(stderr,
                         "objc: objc_autoreleasePoolPop(%p): no such pool is open on this thread "
                         "(already popped, popped out of order, or pushed on another thread)\n",
                         token);
            std::abort();
        }
        // Pools pushed after this one end with it. This pool stays open while it drains,
        // so that objects a dealloc autoreleases land in it and are drained too.
        boundaries_.resize(index);
        release_down_to(boundaries_.back().depth);
        boundaries_.resize(std::min(boundaries_.size(), index - 1));
    }

private:
    struct Boundary {
        void *token;
        size_t depth;  // objects below the boundary
    };

    // Last in, first out. Releasing may autorelease more objects: they are on top.
    void release_down_to(size_t depth) {
        while (objects_.size() > depth) {
            id object = objects_.back();
            objects_.pop_back();
            objc_release(object);
        }
    }

    std::vector<id> objects_;
    std::vector<Boundary> boundaries_;
};

thread_local AutoreleaseStack stack;

}  // namespace

void add_to_autorelease_pool(id object) { stack.add(object); }

void *objc_autoreleasePoolPush(void) { return stack.push(); }

void objc_autoreleasePoolPop(void *token) { stack.pop(token); }
