// The record of sends and reference-count traffic, shared by all threads.
#include "class.h"
#include "immortal.h"
#include "trace_record.h"

#include <mutex>
#include <utility>

// Starts false, so nothing is recorded until objc_trace::start.
std::atomic<bool> objc_trace_active{false};

namespace {

struct Recording {
    std::mutex lock;
    std::vector<objc_trace::Event> events;
};

Recording &recording() {
    static Immortal<Recording> shared;
    return shared.get();
}

}  // namespace

void record_trace_event(objc_trace::Kind kind, id object, SEL selector) {
    // The class name is read before the lock is taken, keeping the locked section to the flag test
    // and the push.
    const char *className = object ? object->isa->name : nullptr;
    Recording &record = recording();
    std::lock_guard lock(record.lock);
    // Tested again under the lock, so an event that arrives after stop is not kept.
    if (objc_trace_active.load(std::memory_order_relaxed))
        record.events.push_back({.kind = kind, .object = object, .className = className, .selector = selector});
}

void objc_trace::start() {
    Recording &record = recording();
    std::lock_guard lock(record.lock);
    // Clearing before the flag goes up means each recording starts empty.
    record.events.clear();
    objc_trace_active.store(true, std::memory_order_relaxed);
}

std::vector<objc_trace::Event> objc_trace::stop() {
    Recording &record = recording();
    std::lock_guard lock(record.lock);
    objc_trace_active.store(false, std::memory_order_relaxed);
    return std::exchange(record.events, {});
}
