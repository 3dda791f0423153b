// Registration of Foundation's classes, run in this order when the library loads:
// a subclass needs its superclass.
#pragma once

namespace foundation {

void register_string_class();
void register_constant_string_class();
void register_bundle_class();

}  // namespace foundation
