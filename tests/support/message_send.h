// Typed message sends for the test suites: objc_msgSend cast to the method's exact
// function type at each call, as the calling convention requires.
#pragma once

#include <objc/message.h>
#include <objc/runtime.h>

#include <cstddef>

template <typename Result = void, typename... Arguments>
Result send(id receiver, const char *selector, Arguments... arguments) {
    using Method = Result (*)(id, SEL, Arguments...);
    return reinterpret_cast<Method>(&objc_msgSend)(receiver, sel_registerName(selector), arguments...);
}

template <typename Result = void, typename... Arguments>
Result send(Class receiver, const char *selector, Arguments... arguments) {
    return send<Result>(reinterpret_cast<id>(receiver), selector, arguments...);
}

template <typename Result = void, typename... Arguments>
Result send(std::nullptr_t, const char *selector, Arguments... arguments) {
    return send<Result>(id{nil}, selector, arguments...);
}
