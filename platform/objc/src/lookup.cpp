// Method lookup for message sends and for the class_ queries built on it.
#include "lookup.h"

#include "class.h"
#include "class_table.h"
#include "method_cache.h"
#include "methods.h"
#include "ns_exception.h"
#include "trace_record.h"

#include <mutex>

// A cache hit takes no lock; on a miss the method lists are searched under runtime_lock and a
// found IMP is cached so later sends hit. A missing method is not cached.
IMP lookup_method(Class cls, SEL selector) {
    if (IMP cached = probe_method_cache(cls, selector)) return cached;
    std::lock_guard lock(runtime_lock());
    IMP imp = find_method_locked(cls, selector);
    if (imp) fill_method_cache(cls, selector, imp);
    return imp;
}

// The send is traced before the nil check, so sends to nil are recorded too.
// raise_unrecognized_selector throws, so nothing follows it.
IMP objc_msg_lookup_slow(id receiver, SEL selector) {
    trace_event(objc_trace::Kind::send, receiver, selector);
    if (!receiver) return nullptr;
    if (IMP imp = lookup_method(receiver->isa, selector)) return imp;
    raise_unrecognized_selector(receiver, selector);
}

// A valid class and selector never give nullptr: an unimplemented selector yields the IMP that
// raises, just as a send would reach.
IMP class_getMethodImplementation(Class cls, SEL name) {
    if (!cls || !name) return nullptr;
    IMP imp = lookup_method(cls, name);
    return imp ? imp : unrecognized_selector_imp();
}

// Asking fills the method cache as a side effect.
BOOL class_respondsToSelector(Class cls, SEL name) { return cls && name && lookup_method(cls, name); }
