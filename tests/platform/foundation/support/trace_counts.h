// Counts of what the runtime did to one object during a step, from the runtime's trace.
#pragma once

#include <objc/trace.h>

#include <cstddef>

namespace foundation_test {

struct TraceCounts {
    size_t sends = 0;
    size_t retains = 0;
    size_t releases = 0;
    size_t autoreleases = 0;
    size_t deallocs = 0;
};

TraceCounts counts_for(const std::vector<objc_trace::Event> &events, id object);

// Runs the step with the trace recording and answers the counts for the object.
template <typename Step>
TraceCounts traced(id object, Step step) {
    objc_trace::start();
    try {
        step();
    } catch (...) {
        objc_trace::stop();
        throw;
    }
    return counts_for(objc_trace::stop(), object);
}

}  // namespace foundation_test
