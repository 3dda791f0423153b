/*
 * Wraps the runtime's class-making calls so that each failure throws std::logic_error naming the
 * class, instead of answering Nil or false. Both ways of making a class first look up the
 * superclass by name, then reject a Nil pair, which the runtime answers when the name is taken.
 * initialize_static_class builds the pair in storage the caller supplies, while allocate_class
 * lets the runtime allocate it.
 */
#include "class_building.h"

#include <stdexcept>
#include <string>

namespace foundation {

namespace {

Class registered_superclass(const char *superclassName, const char *name) {
    Class superclass = objc_getClass(superclassName);
    if (superclass == Nil) {
        throw std::logic_error(std::string("Foundation: superclass ") + superclassName + " of " + name +
                               " is not registered");
    }
    return superclass;
}

Class require_new_class(Class cls, const char *name) {
    if (cls == Nil)
        throw std::logic_error(std::string("Foundation: class name ") + name + " is already taken");
    return cls;
}

}  // namespace

Class allocate_class(const char *superclassName, const char *name) {
    return require_new_class(objc_allocateClassPair(registered_superclass(superclassName, name), name, 0),
                             name);
}

Class initialize_static_class(const char *superclassName, const char *name, void *classStorage,
                              void *metaclassStorage) {
    return require_new_class(
        objc_initializeClassPair(registered_superclass(superclassName, name), name,
                                 static_cast<Class>(classStorage), static_cast<Class>(metaclassStorage)),
        name);
}

// A class object's isa is its metaclass, so class methods are added to this answer.
Class metaclass_of(Class cls) {
    return object_getClass(reinterpret_cast<id>(cls));
}

void add_method(Class cls, const char *selector, IMP implementation, const char *types) {
    if (!class_addMethod(cls, sel_registerName(selector), implementation, types)) {
        throw std::logic_error(std::string("Foundation: ") + class_getName(cls) + " already has " + selector);
    }
}

}  // namespace foundation
