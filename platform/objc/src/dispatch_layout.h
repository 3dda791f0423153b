// Layout that the message-send trampolines read directly. Shared by the assembly
// files and the C++ that defines the structures, which checks every value.
#pragma once

// objc_class: offset of the method cache pointer.
#define CLASS_CACHE_OFFSET 16

// MethodCache: the index mask, then the pointer to the entries.
#define CACHE_MASK_OFFSET 0
#define CACHE_ENTRIES_OFFSET 8

// CacheEntry: a selector and its IMP, 16 bytes.
#define CACHE_ENTRY_SHIFT 4
#define CACHE_IMP_OFFSET 8

// A selector's home slot is (selector >> SELECTOR_HASH_SHIFT) & mask.
#define SELECTOR_HASH_SHIFT 3
