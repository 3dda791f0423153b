// Stand-in only: an ordered record of message sends and reference-count traffic,
// for tests. While recording is off, the runtime pays one flag test per operation.
#pragma once

#include <objc/objc.h>

#include <vector>

namespace objc_trace {

enum class Kind { send, retain, release, autorelease, dealloc };

struct Event {
    Kind kind;
    id object;              // the receiver of a send (nil too), or the object counted
    const char *className;  // class of that object at the time; nullptr for nil
    SEL selector;           // sends only; nullptr otherwise
};

// Clears the record and starts recording, on every thread.
__attribute__((visibility("default"))) void start();

// Stops recording and hands back what was recorded, in order.
__attribute__((visibility("default"))) std::vector<Event> stop();

}  // namespace objc_trace
