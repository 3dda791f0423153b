// Method lists and the uncached search through a class and its superclasses.
#pragma once

#include <objc/objc.h>

// The IMP the class or its nearest superclass defines, or nullptr.
// Call with runtime_lock() held.
IMP find_method_locked(Class cls, SEL selector);
