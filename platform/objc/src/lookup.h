// Finding the IMP for a class and selector: cache first, then the method lists.
#pragma once

#include <objc/objc.h>

// The IMP the class or a superclass defines, or nullptr; caches what it finds.
IMP lookup_method(Class cls, SEL selector);

// The trampolines' slow path: records the send when tracing, answers nullptr for a nil
// receiver and throws the unrecognized-selector exception when nothing implements it.
extern "C" IMP objc_msg_lookup_slow(id receiver, SEL selector);
