// A message send with objc_msgSend cast to the exact type of the method, as the
// calling convention requires: no variadic promotion, the right return registers.
#pragma once

#include "platform.h"

template <typename Result, typename... Arguments>
Result send(id receiver, const char *selectorName, Arguments... arguments) {
    using Method = Result (*)(id, SEL, Arguments...);
    return reinterpret_cast<Method>(objc_msgSend)(receiver, sel_registerName(selectorName), arguments...);
}

template <typename Result, typename... Arguments>
Result send(Class receiver, const char *selectorName, Arguments... arguments) {
    return send<Result>(reinterpret_cast<id>(receiver), selectorName, arguments...);
}
