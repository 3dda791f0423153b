/*
 * Tallies the trace events that name one object, by pointer identity, into one counter per event
 * kind. Events for other objects are skipped, and an empty trace gives all zeros.
 */
#include "trace_counts.h"

namespace foundation_test {

TraceCounts counts_for(const std::vector<objc_trace::Event> &events, id object) {
    TraceCounts counts;
    for (const objc_trace::Event &event : events) {
        if (event.object != object) continue;
        switch (event.kind) {
            case objc_trace::Kind::send:
                ++counts.sends;
                break;
            case objc_trace::Kind::retain:
                ++counts.retains;
                break;
            case objc_trace::Kind::release:
                ++counts.releases;
                break;
            case objc_trace::Kind::autorelease:
                ++counts.autoreleases;
                break;
            case objc_trace::Kind::dealloc:
                ++counts.deallocs;
                break;
        }
    }
    return counts;
}

}  // namespace foundation_test
