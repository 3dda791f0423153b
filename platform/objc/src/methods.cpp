// Adding and replacing methods. Every change empties the caches that could hold the
// old answer.
#include "methods.h"

#include "class.h"
#include "class_table.h"
#include "method_cache.h"

#include <utility>

// Returns the first IMP found walking up from the class through its superclasses, so a subclass's
// method hides an inherited one; a null class gives nullptr.
IMP find_method_locked(Class cls, SEL selector) {
    for (; cls; cls = cls->superclass)
        if (auto found = cls->methods->find(selector); found != cls->methods->end()) return found->second;
    return nullptr;
}

BOOL class_addMethod(Class cls, SEL name, IMP imp, const char * /*types*/) {
    if (!cls || !name || !imp) return NO;
    std::lock_guard lock(runtime_lock());
    // An existing entry is left alone, so re-adding a selector fails.
    if (!cls->methods->try_emplace(name, imp).second) return NO;
    invalidate_method_caches(cls);
    return YES;
}

IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char * /*types*/) {
    if (!cls || !name || !imp) return nullptr;
    std::lock_guard lock(runtime_lock());
    auto [entry, added] = cls->methods->try_emplace(name, imp);
    // An existing IMP is swapped out and returned; a fresh entry returns nullptr.
    IMP previous = added ? nullptr : std::exchange(entry->second, imp);
    invalidate_method_caches(cls);
    return previous;
}
