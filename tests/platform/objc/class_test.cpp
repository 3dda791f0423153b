// Selectors, the class table, methods and instances.
#include "test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using Classes = RuntimeTest;

// Two implementations that differ only in their answer, so tests can tell which one a class uses.
long answer_one(id, SEL) { return 1; }
long answer_two(id, SEL) { return 2; }

TEST_F(Classes, SelectorsAreInterned) {
    std::string name = "interned:selector:";
    SEL first = sel_registerName(name.c_str());
    // The second name is a temporary copy, so getting the same selector back shows matching by
    // content, not by pointer.
    SEL second = sel_registerName(std::string(name).c_str());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, sel_registerName("interned:other:"));
    EXPECT_STREQ(sel_getName(first), "interned:selector:");
}

TEST_F(Classes, SelectorNamesOfAnyLengthStayInterned) {
    // Names longer than the table's storage blocks, and many after them.
    const std::string longName(10000, 'x');
    std::vector<std::pair<std::string, SEL>> interned{{longName, sel_registerName(longName.c_str())}};
    // 2000 more names follow the long one, so the selector table must grow after it is stored.
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "selector" + std::to_string(i) + ":";
        interned.emplace_back(name, sel_registerName(name.c_str()));
    }
    // Checking only after every name is registered shows later growth did not move or lose earlier
    // selectors or their names.
    for (const auto &[name, selector] : interned) {
        EXPECT_EQ(sel_registerName(name.c_str()), selector);
        EXPECT_EQ(sel_getName(selector), name);
    }
}

TEST_F(Classes, RootClassesAreRegistered) {
    ASSERT_NE(ns_object(), Nil);
    EXPECT_EQ(class_getSuperclass(ns_object()), Nil);
    EXPECT_EQ(class_getSuperclass(objc_getClass("NSException")), ns_object());
    EXPECT_EQ(objc_getClass("NoSuchClassAnywhere"), Nil);
}

TEST_F(Classes, ClassIsInvisibleUntilRegistered) {
    // A pair that has been allocated but not registered must stay out of name lookup.
    Class cls = objc_allocateClassPair(ns_object(), "NotYetRegistered", 0);
    ASSERT_NE(cls, Nil);
    EXPECT_EQ(objc_getClass("NotYetRegistered"), Nil);
    objc_registerClassPair(cls);
    EXPECT_EQ(objc_getClass("NotYetRegistered"), cls);
}

TEST_F(Classes, TakenNameGivesNil) {
    Class first = objc_allocateClassPair(ns_object(), "TakenOnce", 0);
    ASSERT_NE(first, Nil);
    EXPECT_EQ(objc_allocateClassPair(ns_object(), "TakenOnce", 0), Nil);  // even before registration
    objc_registerClassPair(first);
    EXPECT_EQ(objc_allocateClassPair(ns_object(), "TakenOnce", 0), Nil);
    // The name of a class the runtime already has is refused as well.
    EXPECT_EQ(objc_allocateClassPair(ns_object(), "NSObject", 0), Nil);
}

TEST_F(Classes, ClassKnowsNameSuperclassAndMetaclass) {
    Class cls = objc_allocateClassPair(ns_object(), "Described", 0);
    objc_registerClassPair(cls);
    Class metaclass = object_getClass(as_id(cls));
    EXPECT_STREQ(class_getName(cls), "Described");
    // The metaclass has the class's name but is a different object.
    EXPECT_STREQ(class_getName(metaclass), "Described");
    EXPECT_NE(metaclass, cls);
    EXPECT_EQ(class_getSuperclass(cls), ns_object());
    // The metaclass chain follows the class chain to NSObject's metaclass.
    EXPECT_EQ(class_getSuperclass(metaclass), object_getClass(as_id(ns_object())));
    // With no extra bytes requested, an instance is just its class pointer, one id in size.
    EXPECT_EQ(class_getInstanceSize(cls), sizeof(id));
}

TEST_F(Classes, AddMethodRefusesOnlyTheSameClass) {
    Class base = make_class("AddBase");
    Class derived = make_class("AddDerived", base);
    SEL answer = sel_registerName("answer");
    EXPECT_TRUE(class_addMethod(base, answer, asImp(&answer_one), ""));
    // The second add on the same class fails and leaves answer_one in place, as checked below.
    EXPECT_FALSE(class_addMethod(base, answer, asImp(&answer_two), ""));
    EXPECT_TRUE(class_addMethod(derived, answer, asImp(&answer_two), ""));  // overrides the superclass's
    EXPECT_EQ(class_getMethodImplementation(base, answer), asImp(&answer_one));
    EXPECT_EQ(class_getMethodImplementation(derived, answer), asImp(&answer_two));
}

TEST_F(Classes, ReplaceMethodAddsWhenAbsentAndSwapsWhenPresent) {
    Class cls = make_class("Replacing");
    SEL answer = sel_registerName("answer");
    // When no method exists, replacing adds it and answers no previous implementation.
    EXPECT_EQ(class_replaceMethod(cls, answer, asImp(&answer_one), ""), nullptr);
    // When a method exists, replacing answers the implementation it removed.
    EXPECT_EQ(class_replaceMethod(cls, answer, asImp(&answer_two), ""), asImp(&answer_one));
    EXPECT_EQ(class_getMethodImplementation(cls, answer), asImp(&answer_two));
}

TEST_F(Classes, RespondsToOwnAndInheritedSelectorsOnly) {
    Class base = make_class("RespondingBase");
    Class derived = make_class("RespondingDerived", base);
    add_method(base, "answer", asImp(&answer_one));
    EXPECT_TRUE(class_respondsToSelector(derived, sel_registerName("answer")));
    // Inherited selectors count too, not only those added to the class itself.
    EXPECT_TRUE(class_respondsToSelector(derived, sel_registerName("retain")));
    EXPECT_FALSE(class_respondsToSelector(derived, sel_registerName("nothingLikeThis")));
    // An instance method is not a class method: the metaclass does not respond to it.
    EXPECT_FALSE(class_respondsToSelector(object_getClass(as_id(derived)), sel_registerName("answer")));
}

TEST_F(Classes, ClassMethodsLiveOnTheMetaclass) {
    Class cls = make_class("ClassMethodHolder");
    add_method(object_getClass(as_id(cls)), "answer", asImp(&answer_two));
    EXPECT_TRUE(class_respondsToSelector(object_getClass(as_id(cls)), sel_registerName("answer")));
    // A method added to the metaclass is a class method, so instances of the class do not respond
    // to it.
    EXPECT_FALSE(class_respondsToSelector(cls, sel_registerName("answer")));
}

TEST_F(Classes, InstanceHasZeroFilledIndexedIvars) {
    Class cls = make_class("WithIvars");
    id object = class_createInstance(cls, 64);
    ASSERT_NE(object, nil);
    EXPECT_EQ(object_getClass(object), cls);
    auto *ivars = static_cast<unsigned char *>(object_getIndexedIvars(object));
    // Indexed ivars begin right after the class's instance size.
    EXPECT_EQ(ivars, reinterpret_cast<unsigned char *>(object) + class_getInstanceSize(cls));
    // All 64 extra bytes start at zero; the loop index is printed for any byte that is not.
    for (int i = 0; i < 64; ++i) EXPECT_EQ(ivars[i], 0) << i;
    std::memset(ivars, 0xFF, 64);  // all of it is ours (AddressSanitizer checks)
    object_dispose(object);
}

TEST_F(Classes, NilHasNoClass) {
    EXPECT_EQ(object_getClass(nil), Nil);
    EXPECT_EQ(class_createInstance(Nil, 0), nil);
}

// A class and an object laid out at compile time, as constant strings are.
alignas(void *) unsigned char staticClass[OBJC_CLASS_STORAGE_SIZE];
// Both buffers are OBJC_CLASS_STORAGE_SIZE bytes and aligned like pointers, as
// objc_initializeClassPair needs for storage it does not allocate.
alignas(void *) unsigned char staticMetaclass[OBJC_CLASS_STORAGE_SIZE];
// The class pointer must come first in the object, followed by its data.
struct StaticObject {
    void *isa;
    long value;
};
// The object points at staticClass before the class is set up. It is only sent messages after
// objc_initializeClassPair fills that storage in.
StaticObject staticObject{staticClass, 42};

// Reads the value field straight through the object's static layout.
long static_value(id self, SEL) { return reinterpret_cast<StaticObject *>(self)->value; }

TEST_F(Classes, ClassPairInStaticStorageServesStaticObjects) {
    Class cls = objc_initializeClassPair(ns_object(), "StaticallyLaidOut", reinterpret_cast<Class>(staticClass),
                                         reinterpret_cast<Class>(staticMetaclass));
    // The runtime uses the caller's storage and answers that same address as the class.
    ASSERT_EQ(cls, reinterpret_cast<Class>(staticClass));
    EXPECT_EQ(objc_getClass("StaticallyLaidOut"), cls);
    EXPECT_EQ(object_getClass(as_id(cls)), reinterpret_cast<Class>(staticMetaclass));
    add_method(cls, "value", asImp(&static_value));
    id object = reinterpret_cast<id>(&staticObject);
    EXPECT_EQ(object_getClass(object), cls);
    // The message reaches static_value through the class built in place, and that method reads 42.
    EXPECT_EQ(send<long>(object, "value"), 42);
    // Fresh zeroed storage still cannot reuse a name that is already taken, so this second setup
    // answers Nil.
    unsigned char spare[2][OBJC_CLASS_STORAGE_SIZE] = {};
    EXPECT_EQ(objc_initializeClassPair(ns_object(), "StaticallyLaidOut", reinterpret_cast<Class>(spare[0]),
                                       reinterpret_cast<Class>(spare[1])),
              Nil);
}

}  // namespace
