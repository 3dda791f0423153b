// Storage for runtime-wide tables that are never destroyed: classes, selectors and
// objects stay in use by other libraries' static destructors and by threads still
// running while the process exits.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

template <typename T>
class Immortal {
public:
    template <typename... Args>
    explicit Immortal(Args &&...args) {
        new (storage_) T(std::forward<Args>(args)...);
    }

    T &get() { return *std::launder(reinterpret_cast<T *>(storage_)); }

private:
    alignas(T) std::byte storage_[sizeof(T)];
};
