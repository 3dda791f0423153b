// Strings as CoreFoundation sees them, and CFSTR, the compile-time constant string.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The layout of a constant string object. Foundation's string methods read it, so it
// must not change without them.
struct __CFString {
    const void *isa;    // the constant string class: __CFConstantStringClassReference
    uintptr_t flags;    // __CF_CONSTANT_STRING_UTF8
    const char *bytes;  // NUL-terminated
    size_t length;      // in bytes, without the NUL
};

typedef const struct __CFString *CFStringRef;

// The bytes of a constant string are UTF-8 (any bytes are kept as they are written).
#define __CF_CONSTANT_STRING_UTF8 ((uintptr_t)1)

#ifdef __cplusplus

// Storage of the constant string class, filled in by Foundation when it loads. Every
// CFSTR object points at it, so the objects can be laid out by the compiler.
extern "C" __attribute__((visibility("default"))) uintptr_t __CFConstantStringClassReference[];

// CFSTR("text") is a string object laid out at compile time: taking it sends no message
// and allocates nothing. The "" in front makes anything but a string literal an error.
#define CFSTR(literal)                                                                           \
    ([]() -> CFStringRef {                                                                       \
        static constinit const __CFString constant_string{__CFConstantStringClassReference,      \
                                                          __CF_CONSTANT_STRING_UTF8, "" literal, \
                                                          sizeof("" literal) - 1};               \
        return &constant_string;                                                                 \
    }())

#endif
