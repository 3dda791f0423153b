// Small helpers for building Foundation's classes. They fail loudly, since a class that
// cannot be built leaves Foundation unusable.
#pragma once

#include <objc/runtime.h>

namespace foundation {

// A new class pair under the named superclass, ready for methods.
Class allocate_class(const char *superclassName, const char *name);

// A class pair made and registered in static storage of OBJC_CLASS_STORAGE_SIZE bytes each.
Class initialize_static_class(const char *superclassName, const char *name, void *classStorage,
                              void *metaclassStorage);

// Where class methods go.
Class metaclass_of(Class cls);

void add_method(Class cls, const char *selector, IMP implementation, const char *types);

// Any function pointer as an IMP (the runtime's untyped function pointer).
template <typename Function>
IMP as_imp(Function *function) {
    return reinterpret_cast<IMP>(function);
}

}  // namespace foundation
