// Dynamic message send. Cast objc_msgSend to the method's exact function type at
// every call, e.g. ((id (*)(id, SEL, id))objc_msgSend)(receiver, selector, argument).
#pragma once

#include <objc/objc.h>

// Finds the receiver's implementation of the selector and jumps to it with the
// caller's registers and stack untouched. A nil receiver answers zero in every
// return register.
OBJC_EXPORT void objc_msgSend(void);

#if defined(__x86_64__)
// x86-64 only: for a method whose result comes back in memory (a struct larger than
// 16 bytes), since the hidden result pointer then takes the receiver's register and
// receiver and selector move along by one. AArch64 passes that pointer in x8, so
// objc_msgSend serves every method there.
OBJC_EXPORT void objc_msgSend_stret(void);
#endif
