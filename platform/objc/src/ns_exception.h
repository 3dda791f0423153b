// NSException: the object the runtime throws for an unrecognized selector.
#pragma once

#include <objc/objc.h>

// Makes and registers NSException under the root class.
Class make_exception_class(Class root);

// The reason of an NSException (or subclass), or nullptr for any other object.
const char *exception_reason(id object);

// Throws an NSException whose reason names the receiver's class and the selector.
[[noreturn]] void raise_unrecognized_selector(id receiver, SEL selector);

// An IMP that does the same, for class_getMethodImplementation.
IMP unrecognized_selector_imp();
