// Where a string's bytes live: in a constant string's compile-time layout, or in the
// indexed ivars of a string made at run time.
#pragma once

#include <CoreFoundation/CFString.h>
#include <objc/runtime.h>

#include <string_view>

namespace foundation {

inline Class constant_string_class() {
    return reinterpret_cast<Class>(__CFConstantStringClassReference);
}

// A new NSString holding a copy of the bytes, owned by the caller (+1).
id make_string(std::string_view bytes);

// The bytes of a string of either kind; data() is NUL-terminated.
std::string_view string_bytes(id string);

}  // namespace foundation
