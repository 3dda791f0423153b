// NSException: +exceptionWithReason:, -reason, and the unrecognized-selector error.
#include "ns_exception.h"

#include "builtin_classes.h"
#include "class.h"
#include "class_table.h"
#include "exception.h"
#include "message_send.h"
#include "selector_table.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>

namespace {

// Layout of an NSException instance; make_exception_class sets instanceSize to its size, so alloc
// leaves room for reason after isa.
struct ExceptionObject {
    Class isa;
    char *reason;  // owned; freed by -dealloc
};

ExceptionObject *as_exception(id object) { return reinterpret_cast<ExceptionObject *>(object); }

// A new exception with one reference held by the caller.
id make_exception(Class cls, const char *reason) {
    // Allocates by sending alloc to the class, so a subclass that overrides +alloc takes part; a
    // null reason is stored as an empty string.
    id exception = send<id>(as_object(cls), runtime_selectors().alloc);
    char *copy = strdup(reason ? reason : "");
    if (!copy) throw std::bad_alloc();
    as_exception(exception)->reason = copy;
    return exception;
}

id exception_with_reason(id self, SEL, const char *reason) {
    // Autoreleased, so the caller of +exceptionWithReason: does not own the result.
    return objc_autorelease(make_exception(as_class(self), reason));
}

const char *reason(id self, SEL) { return as_exception(self)->reason; }

void dealloc(id self, SEL selector) {
    std::free(as_exception(self)->reason);
    // Chains to NSObject's dealloc after freeing reason, since that one frees the object's memory
    // itself.
    IMP inherited = class_getMethodImplementation(builtin_classes().object, selector);
    reinterpret_cast<void (*)(id, SEL)>(inherited)(self, selector);
}

void forward_unrecognized(id self, SEL selector) { raise_unrecognized_selector(self, selector); }

bool is_exception(id object) {
    const Class exceptionClass = builtin_classes().exception;
    // Walks the class chain so that subclasses of NSException count too.
    for (Class cls = object_getClass(object); cls; cls = cls->superclass)
        if (cls == exceptionClass) return true;
    return false;
}

}  // namespace

Class make_exception_class(Class root) {
    Class cls = allocate_class_pair(root, "NSException", 0);
    cls->instanceSize = sizeof(ExceptionObject);
    class_addMethod(cls->isa, sel_registerName("exceptionWithReason:"), as_imp(&exception_with_reason), "@@:*");
    class_addMethod(cls, sel_registerName("reason"), as_imp(&reason), "*@:");
    class_addMethod(cls, runtime_selectors().dealloc, as_imp(&dealloc), "v@:");
    objc_registerClassPair(cls);
    return cls;
}

const char *exception_reason(id object) { return is_exception(object) ? as_exception(object)->reason : nullptr; }

void raise_unrecognized_selector(id receiver, SEL selector) {
    // A class receiver's isa is a metaclass, which selects the + form and the word class in the
    // message.
    const bool toClass = receiver->isa->isMetaclass;
    // For an instance of NSObject sent foo, the reason reads -[NSObject foo]: unrecognized
    // selector sent to instance, followed by the receiver's address.
    std::ostringstream reason;
    reason << (toClass ? '+' : '-') << '[' << receiver->isa->name << ' ' << sel_getName(selector)
           << "]: unrecognized selector sent to " << (toClass ? "class " : "instance ")
           << static_cast<const void *>(receiver);
    throw_retained(make_exception(builtin_classes().exception, reason.str().c_str()));
}

IMP unrecognized_selector_imp() { return as_imp(&forward_unrecognized); }
