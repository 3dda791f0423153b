// One strong reference, given up with objc_release when the owner goes away, so
// that an exception passing through releases exactly what is held at that moment.
#pragma once

#include <utility>

#include "platform.h"

class StrongReference {
public:
    // Takes over a reference that the caller already owns (nil is allowed).
    explicit StrongReference(id object) noexcept : object_(object) {}
    ~StrongReference() { objc_release(object_); }

    StrongReference(const StrongReference &) = delete;
    StrongReference &operator=(const StrongReference &) = delete;

    id get() const noexcept { return object_; }

    // Gives the reference up now; answers whether an object was held.
    bool giveUp() { return releaseIfHeld(std::exchange(object_, nil)); }

    // Hands the reference to the caller of the current function, autoreleased.
    id autoreleaseForReturn() noexcept { return objc_autoreleaseReturnValue(std::exchange(object_, nil)); }

private:
    static bool releaseIfHeld(id object) {
        objc_release(object);
        return object != nil;
    }

    id object_;
};
