// Every class and metaclass the runtime knows, registered or not.
#pragma once

#include <objc/objc.h>

#include <cstddef>
#include <mutex>
#include <vector>

// Guards the class table, every class's methods and every method-cache fill.
std::mutex &runtime_lock();

// Classes and metaclasses in order of creation. Call with runtime_lock() held.
const std::vector<Class> &all_classes_locked();

// objc_allocateClassPair without making sure the built-in classes exist, for the code
// that makes them.
Class allocate_class_pair(Class superclass, const char *name, size_t extraBytes);
