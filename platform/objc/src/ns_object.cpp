// NSObject, the root class: allocation, initialisation, identity and the
// reference-counting methods.
#include "builtin_classes.h"
#include "class.h"
#include "class_table.h"
#include "message_send.h"
#include "ns_exception.h"
#include "reference_count.h"
#include "selector_table.h"

namespace {

// +alloc gives a zero-filled instance sized by the class's instanceSize, with no extra bytes.
id alloc(id self, SEL) { return class_createInstance(as_class(self), 0); }

id make_new(id self, SEL) {
    const RuntimeSelectors &selectors = runtime_selectors();
    // +new is alloc followed by init, each sent as a message so that overrides in a subclass take
    // part.
    return send<id>(send<id>(self, selectors.alloc), selectors.init);
}

id init(id self, SEL) { return self; }

void dealloc(id self, SEL) { object_dispose(self); }

Class class_of_instance(id self, SEL) { return object_getClass(self); }

// +class on a class returns the class itself, while -class on an instance returns its isa.
Class class_itself(id self, SEL) { return as_class(self); }

void add_method(Class cls, SEL selector, IMP imp) { class_addMethod(cls, selector, imp, ""); }

BuiltinClasses make_builtin_classes() {
    const RuntimeSelectors &selectors = runtime_selectors();
    const SEL classSelector = sel_registerName("class");
    Class root = allocate_class_pair(Nil, "NSObject", 0);
    // Methods added to the metaclass are class methods; those added to root are instance methods.
    Class metaclass = root->isa;
    add_method(metaclass, selectors.alloc, as_imp(&alloc));
    add_method(metaclass, sel_registerName("new"), as_imp(&make_new));
    add_method(metaclass, classSelector, as_imp(&class_itself));
    add_method(root, selectors.init, as_imp(&init));
    add_method(root, selectors.dealloc, as_imp(&dealloc));
    add_method(root, classSelector, as_imp(&class_of_instance));
    add_method(root, selectors.retain, as_imp(&retain_method));
    add_method(root, selectors.release, as_imp(&release_method));
    add_method(root, selectors.autorelease, as_imp(&autorelease_method));
    add_method(root, sel_registerName("retainCount"), as_imp(&retain_count_method));
    objc_registerClassPair(root);
    // NSException is built only after NSObject is registered, since it subclasses the root.
    return {.object = root, .exception = make_exception_class(root)};
}

}  // namespace

const BuiltinClasses &builtin_classes() {
    // A function-local static: it is built once on first use, and concurrent first calls wait for
    // that one initialisation.
    static const BuiltinClasses classes = make_builtin_classes();
    return classes;
}
