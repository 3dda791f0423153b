// Selectors the runtime sends itself, interned once.
#pragma once

#include <objc/objc.h>

struct RuntimeSelectors {
    SEL alloc;
    SEL init;
    SEL retain;
    SEL release;
    SEL autorelease;
    SEL dealloc;
};

const RuntimeSelectors &runtime_selectors();
