// NSObject's reference-counting methods, which objc_retain and friends skip to when a
// class does not override them.
#pragma once

#include <objc/objc.h>

#include <cstdint>

id retain_method(id self, SEL selector);
void release_method(id self, SEL selector);
id autorelease_method(id self, SEL selector);
uintptr_t retain_count_method(id self, SEL selector);
