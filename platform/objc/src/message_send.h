// Sending a message from C++ inside the runtime, through the same trampoline as callers.
#pragma once

#include <objc/message.h>

template <typename Result = void, typename... Arguments>
Result send(id receiver, SEL selector, Arguments... arguments) {
    using Method = Result (*)(id, SEL, Arguments...);
    return reinterpret_cast<Method>(&objc_msgSend)(receiver, selector, arguments...);
}
