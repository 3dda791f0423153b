/*
 * Builds an NSException through +exceptionWithReason: and throws it with objc_exception_throw,
 * after casting objc_msgSend to that method's exact type.
 */
#include "raise_exception.h"

#include <objc/message.h>
#include <objc/runtime.h>

namespace foundation {

void raise_exception(const std::string &reason) {
    id exceptionClass = reinterpret_cast<id>(objc_getClass("NSException"));
    auto exceptionWithReason = reinterpret_cast<id (*)(id, SEL, const char *)>(objc_msgSend);
    objc_exception_throw(
        exceptionWithReason(exceptionClass, sel_registerName("exceptionWithReason:"), reason.c_str()));
}

}  // namespace foundation
