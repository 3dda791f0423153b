// The hidden header in front of every object that class_createInstance makes.
#pragma once

#include <objc/objc.h>

#include <atomic>
#include <cstdint>

// 16 bytes, so that the object after it keeps the allocator's alignment.
struct alignas(16) ObjectHeader {
    // References beyond the first: a fresh, zero-filled object has one.
    std::atomic<intptr_t> extraReferences;
};

inline ObjectHeader &header_of(id object) { return reinterpret_cast<ObjectHeader *>(object)[-1]; }
