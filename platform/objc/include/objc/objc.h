// Core types of the object runtime, with the device's names and meanings.
#pragma once

#include <stdbool.h>
#include <stddef.h>

#ifdef __cplusplus
#define OBJC_EXTERN extern "C"
#else
#define OBJC_EXTERN extern
#endif

#define OBJC_EXPORT OBJC_EXTERN __attribute__((visibility("default")))

typedef struct objc_object *id;
typedef struct objc_class *Class;
typedef struct objc_selector *SEL;

// Complete so that C++ can catch an id (a handler cannot name a pointer to an
// incomplete type). Ask object_getClass for an object's class.
struct objc_object {
    Class isa;
};

// As on 64-bit Arm devices: an IMP and objc_msgSend have no usable prototype,
// so every call site must cast them to the method's exact type.
typedef void (*IMP)(void);

typedef bool BOOL;
#define YES true
#define NO false

#ifdef __cplusplus
#define nil nullptr
#define Nil nullptr
#else
#define nil ((id)0)
#define Nil ((Class)0)
#endif
