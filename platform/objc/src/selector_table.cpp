// Interned selectors: a SEL is the address of the one stored copy of its name.
#include "immortal.h"
#include "selector_table.h"

#include <objc/runtime.h>

#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

class SelectorTable {
public:
    SEL intern(std::string_view name) {
        {
            std::shared_lock reading(lock_);
            if (auto found = names_.find(name); found != names_.end()) return as_selector(*found);
        }
        std::unique_lock writing(lock_);
        // Nodes of an unordered_set never move, so the stored name's address is stable.
        return as_selector(*names_.emplace(name).first);
    }

private:
    static SEL as_selector(const std::string &name) {
        return reinterpret_cast<SEL>(const_cast<char *>(name.c_str()));
    }

    std::shared_mutex lock_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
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
