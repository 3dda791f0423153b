// Foundation's classes exist as soon as the library is mapped, before any constructor
// of the program that links it (the loader runs a library's constructors first), so
// constant strings and bundles work from the program's first line on.
#include "foundation_classes.h"

namespace {

__attribute__((constructor)) void register_foundation_classes() {
    foundation::register_string_class();
    foundation::register_constant_string_class();
    foundation::register_bundle_class();
}

}  // namespace
