// Making, inspecting and freeing objects.
#include "object.h"

#include "class.h"

#include <cstdlib>
#include <new>

Class object_getClass(id obj) { return obj ? obj->isa : Nil; }

id class_createInstance(Class cls, size_t extraBytes) {
    if (!cls) return nil;
    // Objects live until their last release, not in any C++ scope, so the runtime
    // allocates them itself; object_dispose frees them.
    void *block = std::calloc(1, sizeof(ObjectHeader) + cls->instanceSize + extraBytes);
    if (!block) throw std::bad_alloc();
    new (block) ObjectHeader{};
    return new (static_cast<std::byte *>(block) + sizeof(ObjectHeader)) objc_object{cls};
}

void *object_getIndexedIvars(id obj) {
    return obj ? reinterpret_cast<std::byte *>(obj) + obj->isa->instanceSize : nullptr;
}

void object_dispose(id obj) {
    if (obj) std::free(&header_of(obj));
}
