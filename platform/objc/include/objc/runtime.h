// The object runtime's public C interface: selectors, classes, objects, reference
// counting, autorelease pools and exceptions.
#pragma once

#include <objc/objc.h>

// Selectors: interned, so one name always gives the same SEL.
OBJC_EXPORT SEL sel_registerName(const char *name);
OBJC_EXPORT const char *sel_getName(SEL sel);

// Classes. A class made with objc_allocateClassPair is invisible to objc_getClass
// until objc_registerClassPair. Class methods live on the metaclass, object_getClass(cls).
OBJC_EXPORT Class objc_getClass(const char *name);
OBJC_EXPORT Class objc_allocateClassPair(Class superclass, const char *name, size_t extraBytes);
OBJC_EXPORT void objc_registerClassPair(Class cls);
OBJC_EXPORT const char *class_getName(Class cls);
OBJC_EXPORT Class class_getSuperclass(Class cls);
OBJC_EXPORT size_t class_getInstanceSize(Class cls);

// Room that objc_initializeClassPair needs for a class or a metaclass.
#define OBJC_CLASS_STORAGE_SIZE 128

// Makes and registers a class pair in caller-provided, zero-filled static storage of
// OBJC_CLASS_STORAGE_SIZE bytes each, for objects laid out at compile time whose isa
// is that storage's address. Nil if the name is taken.
OBJC_EXPORT Class objc_initializeClassPair(Class superclass, const char *name, Class cls, Class metacls);

// Methods. class_addMethod answers NO when this very class already has the selector;
// class_replaceMethod adds the method when absent (answering NULL) or swaps it in and
// answers the previous IMP.
OBJC_EXPORT BOOL class_addMethod(Class cls, SEL name, IMP imp, const char *types);
OBJC_EXPORT IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char *types);
OBJC_EXPORT IMP class_getMethodImplementation(Class cls, SEL name);
OBJC_EXPORT BOOL class_respondsToSelector(Class cls, SEL name);

// Objects.
OBJC_EXPORT Class object_getClass(id obj);
OBJC_EXPORT id class_createInstance(Class cls, size_t extraBytes);
OBJC_EXPORT void *object_getIndexedIvars(id obj);
OBJC_EXPORT void object_dispose(id obj);

// Reference counting. All of them accept nil and then do nothing.
OBJC_EXPORT id objc_retain(id obj);
OBJC_EXPORT void objc_release(id obj);
OBJC_EXPORT id objc_autorelease(id obj);
OBJC_EXPORT id objc_autoreleaseReturnValue(id obj);
OBJC_EXPORT id objc_retainAutoreleasedReturnValue(id obj);

// Autorelease pools, one stack per thread. Popping a token drains every pool pushed
// after it; popping a stale or unknown token ends the process.
OBJC_EXPORT void *objc_autoreleasePoolPush(void);
OBJC_EXPORT void objc_autoreleasePoolPop(void *token);

// Throws the object as a C++ exception of type id: catch (id), catch (...) and
// C++ destructors work as usual. The object is retained while the exception lives.
OBJC_EXPORT __attribute__((noreturn)) void objc_exception_throw(id exception);
