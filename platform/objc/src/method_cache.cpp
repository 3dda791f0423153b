// Method caches. A cache is never changed except by adding entries; growing or
// invalidating swaps in another table and keeps the old one, since a thread may still
// be probing it.
#include "method_cache.h"

#include "class_table.h"
#include "immortal.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct OwnedCache {
    MethodCache cache;
    std::unique_ptr<CacheEntry[]> entries;
};

constinit CacheEntry emptyEntries[2]{};
constinit MethodCache emptyCache{.mask = 0, .entries = emptyEntries, .occupied = 0};

// Every cache ever published, including replaced ones. Guarded by runtime_lock().
std::vector<std::unique_ptr<OwnedCache>> &published_caches() {
    static Immortal<std::vector<std::unique_ptr<OwnedCache>>> caches;
    return caches.get();
}

uintptr_t home_slot(SEL selector, uintptr_t mask) {
    return (reinterpret_cast<uintptr_t>(selector) >> SELECTOR_HASH_SHIFT) & mask;
}

// False when the probe reaches the terminating slot: the cache must grow.
bool place(MethodCache &cache, SEL selector, IMP imp) {
    for (uintptr_t slot = home_slot(selector, cache.mask); slot <= cache.mask; ++slot) {
        CacheEntry &entry = cache.entries[slot];
        SEL present = entry.selector.load(std::memory_order_relaxed);
        if (present == selector) return true;
        if (!present) {
            // A reader that sees the selector must see the IMP; one that sees the
            // selector before the IMP (a weakly ordered reader) takes the slow path.
            entry.imp.store(imp, std::memory_order_relaxed);
            entry.selector.store(selector, std::memory_order_release);
            ++cache.occupied;
            return true;
        }
    }
    return false;
}

std::unique_ptr<OwnedCache> make_cache(size_t capacity) {
    auto owned = std::make_unique<OwnedCache>();
    owned->entries = std::make_unique<CacheEntry[]>(capacity + 1);
    owned->cache = {.mask = capacity - 1, .entries = owned->entries.get(), .occupied = 0};
    return owned;
}

// A bigger table holding the old entries and the new one.
std::unique_ptr<OwnedCache> grown_cache(const MethodCache &old, SEL selector, IMP imp) {
    for (size_t capacity = std::max<size_t>(8, 2 * (old.mask + 1));; capacity *= 2) {
        std::unique_ptr<OwnedCache> grown = make_cache(capacity);
        bool placedAll = true;
        for (uintptr_t slot = 0; slot <= old.mask && placedAll; ++slot) {
            SEL present = old.entries[slot].selector.load(std::memory_order_relaxed);
            if (present) placedAll = place(grown->cache, present, old.entries[slot].imp.load(std::memory_order_relaxed));
        }
        if (placedAll && place(grown->cache, selector, imp)) return grown;
    }
}

bool inherits_from(Class cls, Class ancestor) {
    for (; cls; cls = cls->superclass)
        if (cls == ancestor) return true;
    return false;
}

}  // namespace

MethodCache *empty_method_cache() { return &emptyCache; }

IMP probe_method_cache(Class cls, SEL selector) {
    const MethodCache *cache = cls->cache.load(std::memory_order_acquire);
    for (const CacheEntry *entry = cache->entries + home_slot(selector, cache->mask);; ++entry) {
        SEL present = entry->selector.load(std::memory_order_acquire);
        if (present == selector) return entry->imp.load(std::memory_order_relaxed);
        if (!present) return nullptr;
    }
}

void fill_method_cache(Class cls, SEL selector, IMP imp) {
    MethodCache *cache = cls->cache.load(std::memory_order_relaxed);
    const bool roomy = 4 * (cache->occupied + 1) <= 3 * (cache->mask + 1);
    if (cache != &emptyCache && roomy && place(*cache, selector, imp)) return;
    std::unique_ptr<OwnedCache> &grown = published_caches().emplace_back(grown_cache(*cache, selector, imp));
    cls->cache.store(&grown->cache, std::memory_order_release);
}

void invalidate_method_caches(Class changed) {
    for (Class cls : all_classes_locked())
        if (inherits_from(cls, changed)) cls->cache.store(&emptyCache, std::memory_order_release);
}
