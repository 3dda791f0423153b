// Throwing objects as C++ exceptions.
#pragma once

#include <objc/objc.h>

// Throws the object, whose reference the exception takes over, as a C++ exception of
// type id. The reference is released when the exception is destroyed.
[[noreturn]] void throw_retained(id object);
