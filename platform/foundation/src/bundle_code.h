// A bundle's executable and its principal class, through the dynamic loader.
#pragma once

#include <objc/runtime.h>

#include <string>

#include "bundle_table.h"

namespace foundation {

// CFBundleExecutable from Info.plist, else the directory's name without its extension,
// inside the (flat) bundle directory.
std::string executable_path(Bundle &bundle);

// Whether the executable is in the process, loaded by us or mapped by the loader.
bool is_loaded(Bundle &bundle);

// Loads the executable unless it is loaded; a failure is reported on stderr and answered
// as false, and a later call tries again.
bool load(Bundle &bundle);

// Loads the code if needed, then the class named by NSPrincipalClass, or Nil.
Class principal_class(Bundle &bundle);

}  // namespace foundation
