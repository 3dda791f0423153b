// Reference counting: the count lives in the object's hidden header; class objects
// are never counted, and classes that override retain/release/autorelease get their
// override called.
#include "reference_count.h"

#include "autorelease_pool.h"
#include "class.h"
#include "lookup.h"
#include "message_send.h"
#include "ns_exception.h"
#include "object.h"
#include "selector_table.h"
#include "trace_record.h"

#include <limits>

namespace {

using objc_trace::Kind;

// Stored while dealloc runs, far from zero, so that a retain and release inside
// dealloc cannot start a second one.
constexpr intptr_t deallocating = std::numeric_limits<intptr_t>::min() / 2;

bool is_counted(id object) { return !object->isa->isMetaclass; }

// NSObject's implementation unless the object's class overrides the selector.
template <typename Result>
Result dispatch(id object, SEL selector, Result (*shared)(id, SEL), Kind kind) {
    IMP imp = lookup_method(object->isa, selector);
    if (imp == as_imp(shared)) return shared(object, selector);
    trace_event(kind, object);
    if (!imp) raise_unrecognized_selector(object, selector);
    return reinterpret_cast<Result (*)(id, SEL)>(imp)(object, selector);
}

}  // namespace

id retain_method(id self, SEL) {
    trace_event(Kind::retain, self);
    if (is_counted(self)) header_of(self).extraReferences.fetch_add(1, std::memory_order_relaxed);
    return self;
}

void release_method(id self, SEL) {
    trace_event(Kind::release, self);
    if (!is_counted(self)) return;
    std::atomic<intptr_t> &extra = header_of(self).extraReferences;
    if (extra.fetch_sub(1, std::memory_order_acq_rel) != 0) return;
    extra.store(deallocating, std::memory_order_relaxed);
    trace_event(Kind::dealloc, self);
    send(self, runtime_selectors().dealloc);
}

id autorelease_method(id self, SEL) {
    trace_event(Kind::autorelease, self);
    if (is_counted(self)) add_to_autorelease_pool(self);
    return self;
}

uintptr_t retain_count_method(id self, SEL) {
    if (!is_counted(self)) return std::numeric_limits<uintptr_t>::max();
    return header_of(self).extraReferences.load(std::memory_order_relaxed) + 1;
}

id objc_retain(id obj) {
    return obj ? dispatch(obj, runtime_selectors().retain, &retain_method, Kind::retain) : nil;
}

void objc_release(id obj) {
    if (obj) dispatch(obj, runtime_selectors().release, &release_method, Kind::release);
}

id objc_autorelease(id obj) {
    return obj ? dispatch(obj, runtime_selectors().autorelease, &autorelease_method, Kind::autorelease) : nil;
}

// The simple hand-off: the object waits in the pool instead of skipping it.
id objc_autoreleaseReturnValue(id obj) { return objc_autorelease(obj); }

id objc_retainAutoreleasedReturnValue(id obj) { return objc_retain(obj); }
