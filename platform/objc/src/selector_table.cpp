// Interned selectors: a SEL is the address of the one stored copy of its name.
#include "immortal.h"
#include "selector_table.h"

#include <objc/runtime.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The names are stored one after another in blocks that never move, so that a SEL
// stays valid for ever and selectors' addresses differ in their low bits, which is
// what the method caches hash on.
class SelectorTable {
public:
    SEL intern(std::string_view name) {
        {
            std::shared_lock reading(lock_);
            if (auto found = names_.find(name); found != names_.end()) return as_selector(*found);
        }
        std::unique_lock writing(lock_);
        if (auto found = names_.find(name); found != names_.end()) return as_selector(*found);
        return as_selector(*names_.insert(store(name)).first);
    }

private:
    static constexpr size_t kBlockSize = 4096;

    static SEL as_selector(std::string_view stored) {
        return reinterpret_cast<SEL>(const_cast<char *>(stored.data()));
    }

    std::string_view store(std::string_view name) {
        const size_t size = name.size() + 1;  // with its NUL, for sel_getName
        if (capacity_ - used_ < size) {
            capacity_ = std::max(kBlockSize, size);
            blocks_.push_back(std::make_unique<char[]>(capacity_));
            used_ = 0;
        }
        char *copy = blocks_.back().get() + used_;
        name.copy(copy, name.size());
        copy[name.size()] = '\0';
        used_ += size;
        return {copy, name.size()};
    }

    std::shared_mutex lock_;
    std::unordered_set<std::string_view, NameHash, std::equal_to<>> names_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t capacity_ = 0;  // of the last block
    size_t used_ = 0;
};

SelectorTable &selector_table() {
    static Immortal<SelectorTable> table;
    return table.get();
}

}  // namespace

SEL sel_registerName(const char *name) { return name ? selector_table().intern(name) : nullptr; }

const char *sel_getName(SEL sel) { return sel ? reinterpret_cast<const char *>(sel) : "<null selector>"; }

const RuntimeSelectors &runtime_selectors() {
    static const RuntimeSelectors selectors{
        .alloc = sel_registerName("alloc"),
        .init = sel_registerName("init"),
        .retain = sel_registerName("retain"),
        .release = sel_registerName("release"),
        .autorelease = sel_registerName("autorelease"),
        .dealloc = sel_registerName("dealloc"),
    };
    return selectors;
}
