/*
 * Implements the shared helpers: throwaway classes registered under numbered names, and one lazily
 * made subclass of NSObject. That subclass's retain, release and dealloc overrides update the
 * global counts, and dealloc also logs the instance's tag, before each calls NSObject's own
 * implementation. Each counted instance keeps its tag in an int of indexed ivars.
 * RuntimeTest::SetUp zeroes the counts and the dealloc log before each test, because every test
 * shares them.
 */
#include "test_support.h"

#include <ostream>

Counts counts;
std::vector<int> deallocOrder;

Class ns_object() { return objc_getClass("NSObject"); }

Class make_class(const std::string &stem, Class superclass) {
    static int made = 0;
    // The counter keeps each name unique. Two calls with the stem Base give Base_1 and then
    // Base_2, so tests never collide on a registered name.
    const std::string name = stem + "_" + std::to_string(++made);
    Class cls = objc_allocateClassPair(superclass, name.c_str(), 0);
    objc_registerClassPair(cls);
    return cls;
}

void add_method(Class cls, const char *selector, IMP method) {
    // class_addMethod refuses a selector the class already has, so adding answer twice to one
    // class fails this assertion. Because the helper returns void, ASSERT only ends this function.
    ASSERT_TRUE(class_addMethod(cls, sel_registerName(selector), method, ""));
}

void PrintTo(const Counts &value, std::ostream *out) {
    *out << "{retains " << value.retains << ", releases " << value.releases << ", deallocs " << value.deallocs
         << "}";
}

namespace {

// What NSObject does for the selector, called the way a subclass calls super.
template <typename Result = void>
Result call_super(id self, SEL selector) {
    // Looks up NSObject's implementation, not the receiver's class, so the override is skipped and
    // cannot call itself again.
    IMP inherited = class_getMethodImplementation(ns_object(), selector);
    return reinterpret_cast<Result (*)(id, SEL)>(inherited)(self, selector);
}

id counted_retain(id self, SEL selector) {
    ++counts.retains;
    return call_super<id>(self, selector);
}

void counted_release(id self, SEL selector) {
    ++counts.releases;
    call_super(self, selector);
}

void counted_dealloc(id self, SEL selector) {
    ++counts.deallocs;
    deallocOrder.push_back(tag_of(self));
    call_super(self, selector);
}

}  // namespace

Class counted_class() {
    static Class cls = [] {
        Class made = make_class("Counted");
        add_method(made, "retain", asImp(&counted_retain));
        add_method(made, "release", asImp(&counted_release));
        add_method(made, "dealloc", asImp(&counted_dealloc));
        return made;
    }();
    return cls;
}

id make_counted(int tag) {
    // The sizeof(int) extra bytes after the object's ivars hold the tag that tag_of reads back.
    id object = class_createInstance(counted_class(), sizeof(int));
    *static_cast<int *>(object_getIndexedIvars(object)) = tag;
    return object;
}

int tag_of(id counted) { return *static_cast<int *>(object_getIndexedIvars(counted)); }

void RuntimeTest::SetUp() {
    // The threadsafe style re-executes the test binary for each death test instead of only
    // forking, which the death tests that throw on a new thread rely on.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    counts = {};
    deallocOrder.clear();
}
