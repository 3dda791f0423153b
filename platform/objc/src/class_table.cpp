// The class table: names, class pairs in runtime or caller storage, registration.
#include "class_table.h"

#include "builtin_classes.h"
#include "class.h"
#include "immortal.h"
#include "method_cache.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// What the runtime owns for one class and its metaclass.
struct ClassPairRecord {
    std::string name;
    MethodMap instanceMethods;
    MethodMap classMethods;
    std::unique_ptr<std::byte[]> storage;  // empty when the caller provided the storage
};

struct ClassTable {
    std::mutex lock;
    std::unordered_map<std::string_view, Class> byName;  // keys point into records
    std::vector<Class> all;
    std::deque<ClassPairRecord> records;  // a deque never moves its elements
};

// Other libraries' constructors register classes, in whatever order they load.
ClassTable &class_table() {
    static Immortal<ClassTable> table;
    return table.get();
}

// A fresh record for the name, or nullptr when the name is taken. Lock held.
ClassPairRecord *reserve_name(ClassTable &table, const char *name) {
    if (!name || table.byName.contains(name)) return nullptr;
    ClassPairRecord &record = table.records.emplace_back();
    record.name = name;
    return &record;
}

// Builds the pair in place and makes it known, still unregistered. Lock held.
Class construct_pair(ClassTable &table, ClassPairRecord &record, Class superclass, Class cls, Class metaclass) {
    Class rootMetaclass = superclass ? superclass->isa->isa : metaclass;
    new (static_cast<void *>(cls)) objc_class{
        .isa = metaclass,
        .superclass = superclass,
        .cache = empty_method_cache(),
        .name = record.name.c_str(),
        .instanceSize = superclass ? superclass->instanceSize : sizeof(objc_object),
        .methods = &record.instanceMethods,
        .isMetaclass = false,
        .isRegistered = false,
    };
    new (static_cast<void *>(metaclass)) objc_class{
        .isa = rootMetaclass,
        .superclass = superclass ? superclass->isa : cls,  // a root class's metaclass inherits from it
        .cache = empty_method_cache(),
        .name = record.name.c_str(),
        .instanceSize = sizeof(objc_class),  // a class object's indexed ivars follow its struct
        .methods = &record.classMethods,
        .isMetaclass = true,
        .isRegistered = false,
    };
    table.byName.emplace(record.name, cls);
    table.all.push_back(cls);
    table.all.push_back(metaclass);
    return cls;
}

size_t class_object_size(size_t extraBytes) {
    constexpr size_t alignment = alignof(std::max_align_t);
    return (sizeof(objc_class) + extraBytes + alignment - 1) / alignment * alignment;
}

}  // namespace

std::mutex &runtime_lock() { return class_table().lock; }

const std::vector<Class> &all_classes_locked() { return class_table().all; }

Class allocate_class_pair(Class superclass, const char *name, size_t extraBytes) {
    ClassTable &table = class_table();
    std::lock_guard lock(table.lock);
    ClassPairRecord *record = reserve_name(table, name);
    if (!record) return Nil;
    const size_t size = class_object_size(extraBytes);
    record->storage = std::make_unique<std::byte[]>(2 * size);
    auto *cls = reinterpret_cast<Class>(record->storage.get());
    auto *metaclass = reinterpret_cast<Class>(record->storage.get() + size);
    return construct_pair(table, *record, superclass, cls, metaclass);
}

Class objc_allocateClassPair(Class superclass, const char *name, size_t extraBytes) {
    builtin_classes();  // so that nobody takes a built-in class's name first
    return allocate_class_pair(superclass, name, extraBytes);
}

Class objc_initializeClassPair(Class superclass, const char *name, Class cls, Class metacls) {
    if (!cls || !metacls) return Nil;
    builtin_classes();
    ClassTable &table = class_table();
    std::lock_guard lock(table.lock);
    ClassPairRecord *record = reserve_name(table, name);
    if (!record) return Nil;
    construct_pair(table, *record, superclass, cls, metacls);
    cls->isRegistered = metacls->isRegistered = true;
    return cls;
}

void objc_registerClassPair(Class cls) {
    if (!cls || cls->isMetaclass) return;
    std::lock_guard lock(runtime_lock());
    cls->isRegistered = cls->isa->isRegistered = true;
}

Class objc_getClass(const char *name) {
    if (!name) return Nil;
    builtin_classes();
    ClassTable &table = class_table();
    std::lock_guard lock(table.lock);
    auto found = table.byName.find(name);
    return found != table.byName.end() && found->second->isRegistered ? found->second : Nil;
}

const char *class_getName(Class cls) { return cls ? cls->name : "nil"; }

Class class_getSuperclass(Class cls) { return cls ? cls->superclass : Nil; }

size_t class_getInstanceSize(Class cls) { return cls ? cls->instanceSize : 0; }
