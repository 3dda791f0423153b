// Per-class caches of looked-up IMPs, probed without a lock by the trampolines.
#pragma once

#include "class.h"

#include <atomic>
#include <cstdint>

struct CacheEntry {
    std::atomic<SEL> selector;
    std::atomic<IMP> imp;
};

// Open addressing with linear probing that never wraps: entries has mask + 2 slots and
// the last one stays empty, so every probe ends at an empty slot.
struct MethodCache {
    uintptr_t mask;
    CacheEntry *entries;
    size_t occupied;
};

static_assert(offsetof(MethodCache, mask) == CACHE_MASK_OFFSET);
static_assert(offsetof(MethodCache, entries) == CACHE_ENTRIES_OFFSET);
static_assert(sizeof(CacheEntry) == 1 << CACHE_ENTRY_SHIFT);
static_assert(offsetof(CacheEntry, imp) == CACHE_IMP_OFFSET);

// The cache of a class that has looked up nothing yet.
MethodCache *empty_method_cache();

// The cached IMP, or nullptr. Safe while other threads fill or replace caches.
IMP probe_method_cache(Class cls, SEL selector);

// Call with runtime_lock() held.
void fill_method_cache(Class cls, SEL selector, IMP imp);

// Empties the caches of the class and of every class inheriting from it.
// Call with runtime_lock() held.
void invalidate_method_caches(Class changed);
