// Foundation shortcuts for the tests, over the shared typed message sends.
#pragma once

#include <Foundation/Foundation.h>

#include "message_send.h"

#include <stdexcept>
#include <string>

namespace foundation_test {

using ::send;

inline id as_id(Class cls) {
    return reinterpret_cast<id>(cls);
}

inline id as_id(CFStringRef string) {
    // CFStringRef points to a const string, so the const is cast away before reinterpreting it as
    // an object.
    return reinterpret_cast<id>(const_cast<__CFString *>(string));
}

inline id string_with_bytes(const char *bytes) {
    return send<id>(as_id(objc_getClass("NSString")), "stringWithUTF8String:", bytes);
}

// Throws on a nil or non-string receiver, because building a std::string from a null pointer is
// undefined. The test then fails loudly instead.
inline std::string bytes_of(id string) {
    const char *bytes = send<const char *>(string, "UTF8String");
    if (bytes == nullptr) throw std::logic_error("expected a string, got nil");
    return bytes;
}

inline std::string class_name_of(id object) {
    return class_getName(object_getClass(object));
}

inline id bundle_with_path(const std::string &path) {
    // The path goes through stringWithUTF8String:, so its bytes reach NSBundle unchanged.
    return send<id>(as_id(objc_getClass("NSBundle")), "bundleWithPath:", string_with_bytes(path.c_str()));
}

inline std::string bundle_path_of(id bundle) {
    return bytes_of(send<id>(bundle, "bundlePath"));
}

}  // namespace foundation_test
