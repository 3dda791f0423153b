// What an object and a class look like inside the runtime.
#pragma once

#include <objc/runtime.h>

#include "dispatch_layout.h"

#include <atomic>
#include <cstddef>
#include <unordered_map>

struct MethodCache;

using MethodMap = std::unordered_map<SEL, IMP>;

// Standard layout, so that the trampolines can rely on the offsets below. The class
// table owns the name and the method map, also for classes in caller storage.
struct objc_class {
    Class isa;  // the metaclass; a metaclass points to the root metaclass
    Class superclass;
    std::atomic<MethodCache *> cache;
    const char *name;
    size_t instanceSize;
    MethodMap *methods;  // guarded by runtime_lock()
    bool isMetaclass;
    bool isRegistered;  // guarded by runtime_lock()
};

static_assert(offsetof(objc_class, cache) == CLASS_CACHE_OFFSET);
static_assert(sizeof(objc_class) <= OBJC_CLASS_STORAGE_SIZE);
static_assert(alignof(objc_class) <= alignof(void *));

inline id as_object(Class cls) { return reinterpret_cast<id>(cls); }
inline Class as_class(id object) { return reinterpret_cast<Class>(object); }

// Any function used as a method: its exact type is restored at the call site.
template <typename Function>
IMP as_imp(Function *function) {
    return reinterpret_cast<IMP>(function);
}
