// Everything that differs between the device and the Linux stand-in: where the
// platform's declarations come from and how the executable's own image header
// is named. The launcher's code is otherwise the same on both.
#pragma once

#include <CoreFoundation/CFString.h>
#include <objc/message.h>
#include <objc/runtime.h>

#if defined(__APPLE__)

#include <mach-o/ldsyms.h>

// The compiler's reference-counting and pool entry points, absent from the public headers.
extern "C" {
id objc_retainAutoreleasedReturnValue(id object);
id objc_autoreleaseReturnValue(id object);
void objc_release(id object);
void *objc_autoreleasePoolPush(void);
void objc_autoreleasePoolPop(void *token);
}

// The linker's symbol for the executable's own Mach-O header, slide included.
inline const void *executableImageHeader() {
    return &_mh_execute_header;
}

#else

// The linker's symbol for the ELF header of the module being linked; hidden, so that
// it always means this executable and never a library's header.
extern "C" const char __ehdr_start[] __attribute__((visibility("hidden")));

inline const void *executableImageHeader() {
    return __ehdr_start;
}

#endif
