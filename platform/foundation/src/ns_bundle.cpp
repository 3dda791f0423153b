// NSBundle: a directory holding code (a flat executable beside its Info.plist).
#include <objc/runtime.h>

#include <system_error>
#include <optional>
#include <string>

#include "bundle_code.h"
#include "bundle_directory.h"
#include "bundle_table.h"
#include "class_building.h"
#include "executable_path.h"
#include "foundation_classes.h"
#include "raise_exception.h"
#include "string_storage.h"

namespace foundation {

namespace {

// The running executable's directory serves as the main bundle's; failing to find it becomes an
// NSException, and since raise_exception never returns, the catch needs no return.
std::string main_bundle_directory() {
    try {
        return running_executable_directory();
    } catch (const std::system_error &error) {
        raise_exception(std::string("+[NSBundle mainBundle]: cannot find the running executable: ") +
                        error.what());
    }
}

// Made on the first call and shared afterwards; if that first call throws, the static stays
// uninitialized and the next call tries again.
id main_bundle(id, SEL) {
    static const id mainBundle = bundle_object(main_bundle_directory());
    return mainBundle;
}

// A nil path, or one that accessible_bundle_directory rejects, answers nil instead of raising.
id bundle_with_path(id, SEL, id path) {
    if (path == nil) return nil;
    const std::optional<std::string> directory = accessible_bundle_directory(string_bytes(path));
    return directory ? bundle_object(*directory) : nil;
}

id bundle_path(id self, SEL) {
    return bundle_of(self).directoryString;
}

BOOL is_loaded_method(id self, SEL) {
    return is_loaded(bundle_of(self));
}

BOOL load_method(id self, SEL) {
    return load(bundle_of(self));
}

Class principal_class_method(id self, SEL) {
    return principal_class(bundle_of(self));
}

}  // namespace

// Class methods go on the metaclass. Each type string encodes the return, self, _cmd and any
// arguments, so "#@:" returns a Class and "@@:@" takes one object. Registering last makes NSBundle
// visible to objc_getClass only once every method is in place.
void register_bundle_class() {
    Class cls = allocate_class("NSObject", "NSBundle");
    Class metaclass = metaclass_of(cls);
    add_method(metaclass, "mainBundle", as_imp(main_bundle), "@@:");
    add_method(metaclass, "bundleWithPath:", as_imp(bundle_with_path), "@@:@");
    add_method(cls, "bundlePath", as_imp(bundle_path), "@@:");
    add_method(cls, "isLoaded", as_imp(is_loaded_method), "B@:");
    add_method(cls, "load", as_imp(load_method), "B@:");
    add_method(cls, "principalClass", as_imp(principal_class_method), "#@:");
    objc_registerClassPair(cls);
}

}  // namespace foundation
