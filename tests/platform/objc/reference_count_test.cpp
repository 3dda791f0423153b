// objc_retain, objc_release, objc_autorelease and NSObject's counting methods.
#include "test_support.h"

#include <cstdint>

namespace {

using ReferenceCounting = RuntimeTest;

// Sent as a message and answered by NSObject, since the test classes here do not override
// retainCount.
uintptr_t retain_count(id object) { return send<uintptr_t>(object, "retainCount"); }

TEST_F(ReferenceCounting, NilIsIgnored) {
    // Each must accept nil, answer it unchanged and touch no counts.
    EXPECT_EQ(objc_retain(nil), nil);
    objc_release(nil);
    EXPECT_EQ(objc_autorelease(nil), nil);
    EXPECT_EQ(objc_autoreleaseReturnValue(nil), nil);
    EXPECT_EQ(objc_retainAutoreleasedReturnValue(nil), nil);
}

TEST_F(ReferenceCounting, LastReleaseDeallocates) {
    id object = make_counted();
    EXPECT_EQ(objc_retain(object), object);
    EXPECT_EQ(counts, (Counts{.retains = 1}));
    objc_release(object);
    EXPECT_EQ(counts, (Counts{.retains = 1, .releases = 1}));
    // The creation reference plus one retain need two releases. The second one brings the count to
    // zero and runs dealloc.
    objc_release(object);
    EXPECT_EQ(counts, (Counts{.retains = 1, .releases = 2, .deallocs = 1}));
}

TEST_F(ReferenceCounting, MessagesCountLikeTheFunctions) {
    id object = make_counted();
    EXPECT_EQ(send<id>(object, "retain"), object);
    // 2 is the creation reference plus the retain just sent.
    EXPECT_EQ(retain_count(object), 2u);
    send(object, "release");
    EXPECT_EQ(counts, (Counts{.retains = 1, .releases = 1}));
    send(object, "release");
    EXPECT_EQ(counts, (Counts{.retains = 1, .releases = 2, .deallocs = 1}));
}

long dealloc_count = 0;
void counting_dealloc(id self, SEL selector) {
    ++dealloc_count;
    // Calls NSObject's dealloc directly, as a subclass calls super, so the normal teardown still
    // follows the count.
    reinterpret_cast<void (*)(id, SEL)>(class_getMethodImplementation(ns_object(), selector))(self, selector);
}

// No retain or release of its own: objc_retain and objc_release take NSObject's way.
TEST_F(ReferenceCounting, ClassWithoutOverridesIsCountedToo) {
    // Static, so the class is registered once even if the test runs again in the same process.
    static Class plain = [] {
        Class cls = make_class("PlainCounted");
        add_method(cls, "dealloc", asImp(&counting_dealloc));
        return cls;
    }();
    // A global shared with the next test, so it is zeroed before use.
    dealloc_count = 0;
    id object = class_createInstance(plain, 0);
    EXPECT_EQ(retain_count(object), 1u);
    objc_retain(object);
    EXPECT_EQ(retain_count(object), 2u);
    objc_release(object);
    EXPECT_EQ(retain_count(object), 1u);
    EXPECT_EQ(dealloc_count, 0);
    objc_release(object);
    EXPECT_EQ(dealloc_count, 1);
}

// Hands itself to something that keeps it for a moment, as dealloc code may.
void dealloc_lending_self(id self, SEL selector) {
    // Runs while the count is already spent. This release must not start a second dealloc, which
    // would show as dealloc_count 2.
    objc_release(objc_retain(self));
    counting_dealloc(self, selector);
}

TEST_F(ReferenceCounting, RetainAndReleaseInsideDeallocDoNotDeallocAgain) {
    Class cls = make_class("LendingItself");
    add_method(cls, "dealloc", asImp(&dealloc_lending_self));
    dealloc_count = 0;
    objc_release(class_createInstance(cls, 0));
    EXPECT_EQ(dealloc_count, 1);
}

TEST_F(ReferenceCounting, ClassObjectsAreNeverCounted) {
    id cls = as_id(counted_class());
    // The count before any traffic. A release here of an ordinary instance would have deallocated
    // it.
    const uintptr_t before = retain_count(cls);
    EXPECT_EQ(objc_retain(cls), cls);
    objc_release(cls);
    objc_release(cls);
    EXPECT_EQ(objc_autorelease(cls), cls);
    EXPECT_EQ(retain_count(cls), before);
    EXPECT_EQ(counts, Counts{});  // instance methods were not involved
    // Read through a long result, the count still equals the first reading.
    EXPECT_EQ(send<long>(as_id(counted_class()), "retainCount"), static_cast<long>(before));
}

// Counts its own references, the way a constant string ignores them.
int overrideCalls = 0;
id ignoring_retain(id self, SEL) {
    ++overrideCalls;
    return self;
}
// Does nothing but count, so no release ever lowers a reference count.
void ignoring_release(id, SEL) { ++overrideCalls; }
id ignoring_autorelease(id self, SEL) {
    ++overrideCalls;
    return self;
}

TEST_F(ReferenceCounting, OverridesOfRetainReleaseAutoreleaseAreCalled) {
    Class cls = make_class("Ignoring");
    add_method(cls, "retain", asImp(&ignoring_retain));
    add_method(cls, "release", asImp(&ignoring_release));
    add_method(cls, "autorelease", asImp(&ignoring_autorelease));
    id object = class_createInstance(cls, 0);
    overrideCalls = 0;
    EXPECT_EQ(objc_retain(object), object);
    EXPECT_EQ(overrideCalls, 1);
    objc_release(object);
    // Both releases reach the override, and none deallocates. That is why the object is still
    // disposed by hand below.
    objc_release(object);
    EXPECT_EQ(overrideCalls, 3);
    EXPECT_EQ(objc_autorelease(object), object);
    EXPECT_EQ(overrideCalls, 4);
    object_dispose(object);
}

}  // namespace
