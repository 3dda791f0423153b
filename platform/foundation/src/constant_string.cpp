// The class of CFSTR objects. Its storage is laid out here, empty, so that the compiler
// can point every constant string at it; the runtime fills it in when Foundation loads.
// Constant strings live in read-only data: they are never counted or freed.
#include <Foundation/Foundation.h>

#include <climits>

#include "class_building.h"
#include "foundation_classes.h"

extern "C" {
alignas(16) __attribute__((visibility("default"))) uintptr_t
    __CFConstantStringClassReference[OBJC_CLASS_STORAGE_SIZE / sizeof(uintptr_t)];
}

namespace foundation {

namespace {

alignas(16) uintptr_t constant_string_metaclass[OBJC_CLASS_STORAGE_SIZE / sizeof(uintptr_t)];

id answer_self(id self, SEL) {
    return self;
}

void ignore_release(id, SEL) {}

// A constant string has no count of its own: the word after its isa holds its flags.
NSUInteger unlimited_retain_count(id, SEL) {
    return ULONG_MAX;
}

}  // namespace

void register_constant_string_class() {
    Class cls = initialize_static_class("NSString", "__NSCFConstantString", __CFConstantStringClassReference,
                                        constant_string_metaclass);
    add_method(cls, "retain", as_imp(answer_self), "@@:");
    add_method(cls, "autorelease", as_imp(answer_self), "@@:");
    add_method(cls, "release", as_imp(ignore_release), "v@:");
    add_method(cls, "retainCount", as_imp(unlimited_retain_count), "Q@:");
}

}  // namespace foundation
