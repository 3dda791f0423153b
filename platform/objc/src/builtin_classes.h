// The classes the runtime itself provides.
#pragma once

#include <objc/objc.h>

struct BuiltinClasses {
    Class object;     // NSObject, the root class
    Class exception;  // NSException
};

// Made on first use, from whichever library's constructor asks first.
const BuiltinClasses &builtin_classes();
