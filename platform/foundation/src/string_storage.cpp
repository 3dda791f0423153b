/*
 * Creates run-time NSStrings that store their length and bytes inline, and reads the bytes back
 * from either those or compile-time constant strings, told apart by class.
 */
#include "string_storage.h"

#include <cstring>

namespace foundation {

// A run-time string's indexed ivars hold its byte count, then the bytes and a NUL.
id make_string(std::string_view bytes) {
    const size_t length = bytes.size();
    // One extra byte holds the trailing NUL; "ab" takes 8 + 2 + 1 = 11 bytes where size_t is 8
    // bytes.
    id string = class_createInstance(objc_getClass("NSString"), sizeof length + length + 1);
    auto *storage = static_cast<char *>(object_getIndexedIvars(string));
    std::memcpy(storage, &length, sizeof length);
    std::memcpy(storage + sizeof length, bytes.data(), length);
    storage[sizeof length + length] = '\0';
    return string;
}

std::string_view string_bytes(id string) {
    if (object_getClass(string) == constant_string_class()) {
        const auto *constant = reinterpret_cast<const __CFString *>(string);
        return {constant->bytes, constant->length};
    }
    const auto *storage = static_cast<const char *>(object_getIndexedIvars(string));
    size_t length;
    // Read with memcpy, as make_string wrote it, so the storage's alignment does not matter.
    std::memcpy(&length, storage, sizeof length);
    return {storage + sizeof length, length};
}

}  // namespace foundation
