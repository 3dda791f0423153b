// NSString: immutable byte strings. The bytes are kept exactly as given, because the
// strings carry Linux paths, which may hold any bytes.
#include <Foundation/Foundation.h>

#include <string>

#include "class_building.h"
#include "foundation_classes.h"
#include "raise_exception.h"
#include "string_storage.h"
#include "utf16_length.h"

namespace foundation {

namespace {

// A NULL C string gives nil rather than an exception, and the bytes taken stop at the first NUL.
// make_string answers +1, so autoreleasing hands the caller a string it does not own.
id string_with_utf8_string(id, SEL, const char *bytes) {
    if (bytes == nullptr) return nil;
    return objc_autorelease(make_string(bytes));
}

// Unlike a NULL C string above, a nil suffix is misuse and raises.
id string_by_appending_string(id self, SEL, id suffix) {
    if (suffix == nil) raise_exception("-[NSString stringByAppendingString:]: the string to append is nil");
    std::string joined(string_bytes(self));
    joined += string_bytes(suffix);
    return objc_autorelease(make_string(joined));
}

// The pointer stays valid only while self lives, since the bytes are stored inside the string
// object.
const char *utf8_string(id self, SEL) {
    return string_bytes(self).data();
}

// Counts UTF-16 units, not bytes: the two bytes C3 A9 of é count 1, and a four-byte character
// counts 2.
NSUInteger length(id self, SEL) {
    return utf16_length(string_bytes(self));
}

}  // namespace

void register_string_class() {
    Class cls = allocate_class("NSObject", "NSString");
    add_method(metaclass_of(cls), "stringWithUTF8String:", as_imp(string_with_utf8_string), "@@:r*");
    add_method(cls, "stringByAppendingString:", as_imp(string_by_appending_string), "@@:@");
    add_method(cls, "UTF8String", as_imp(utf8_string), "r*@:");
    add_method(cls, "length", as_imp(length), "Q@:");
    objc_registerClassPair(cls);
}

}  // namespace foundation
