// Recording into the trace from inside the runtime.
#pragma once

#include <objc/trace.h>

#include <atomic>

// Read by the trampolines as a plain byte: any non-zero value sends every message
// through the slow path.
extern "C" std::atomic<bool> objc_trace_active;
static_assert(sizeof(std::atomic<bool>) == 1);

void record_trace_event(objc_trace::Kind kind, id object, SEL selector);

// While recording is off this is one flag test.
inline void trace_event(objc_trace::Kind kind, id object, SEL selector = nullptr) {
    if (objc_trace_active.load(std::memory_order_relaxed)) [[unlikely]]
        record_trace_event(kind, object, selector);
}
