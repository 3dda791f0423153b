// Swaps a method's implementation for the life of the object, to inject answers
// and faults into the platform or the framework, and puts the original back.
#pragma once

#include <objc/runtime.h>

#include <stdexcept>
#include <string>

template <typename Function>
IMP asImp(Function function) {
    return reinterpret_cast<IMP>(function);
}

inline Class metaclassOf(Class cls) { return object_getClass(reinterpret_cast<id>(cls)); }

class MethodOverride {
public:
    MethodOverride(Class cls, const char *selectorName, IMP replacement)
        : class_(cls), selector_(sel_registerName(selectorName)) {
        if (!class_respondsToSelector(cls, selector_)) {
            throw std::logic_error(std::string("no method to override: ") + selectorName);
        }
        original_ = class_getMethodImplementation(cls, selector_);
        class_replaceMethod(cls, selector_, replacement, "");
    }
    ~MethodOverride() { class_replaceMethod(class_, selector_, original_, ""); }

    MethodOverride(const MethodOverride &) = delete;
    MethodOverride &operator=(const MethodOverride &) = delete;

    // The implementation in place before the override, to call through to.
    template <typename Function>
    Function original() const {
        return reinterpret_cast<Function>(original_);
    }

private:
    Class class_;
    SEL selector_;
    IMP original_;
};
