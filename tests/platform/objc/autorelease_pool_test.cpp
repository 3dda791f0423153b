// Autorelease pools: draining, nesting, hand-off and misuse.
#include "test_support.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using AutoreleasePools = RuntimeTest;

TEST_F(AutoreleasePools, PopReleasesWhatWasAutoreleased) {
    void *pool = objc_autoreleasePoolPush();
    // Tracked counts start empty, so every tally below comes from this test's objects.
    id object = make_counted();
    // objc_autorelease answers its argument and leaves the counts untouched until the pool pops.
    EXPECT_EQ(objc_autorelease(object), object);
    EXPECT_EQ(counts, Counts{});
    objc_autoreleasePoolPop(pool);
    // The pop sends one release, which is enough to deallocate the object.
    EXPECT_EQ(counts, (Counts{.releases = 1, .deallocs = 1}));
}

TEST_F(AutoreleasePools, AutoreleaseMessageUsesThePool) {
    void *pool = objc_autoreleasePoolPush();
    id object = make_counted();
    EXPECT_EQ(send<id>(object, "autorelease"), object);
    EXPECT_EQ(counts.deallocs, 0);
    objc_autoreleasePoolPop(pool);
    EXPECT_EQ(counts.deallocs, 1);
}

TEST_F(AutoreleasePools, PoppingAnInnerPoolKeepsTheOuterOnesObjects) {
    void *outer = objc_autoreleasePoolPush();
    objc_autorelease(make_counted(1));
    void *inner = objc_autoreleasePoolPush();
    objc_autorelease(make_counted(2));
    objc_autoreleasePoolPop(inner);
    // Popping the inner pool frees only object 2; object 1 waits for the outer pop.
    EXPECT_EQ(deallocOrder, std::vector<int>{2});
    objc_autoreleasePoolPop(outer);
    EXPECT_EQ(deallocOrder, (std::vector<int>{2, 1}));
}

TEST_F(AutoreleasePools, PoppingAnOuterPoolDrainsInnerOnesLastInFirstOut) {
    void *outer = objc_autoreleasePoolPush();
    objc_autorelease(make_counted(1));
    objc_autorelease(make_counted(2));
    objc_autoreleasePoolPush();
    objc_autorelease(make_counted(3));
    objc_autoreleasePoolPush();
    objc_autorelease(make_counted(4));
    // The two inner pools are never popped on their own. Popping outer drains them all, last
    // autoreleased first.
    objc_autoreleasePoolPop(outer);
    EXPECT_EQ(deallocOrder, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(AutoreleasePools, ObjectAutoreleasedTwiceIsReleasedTwice) {
    void *pool = objc_autoreleasePoolPush();
    id object = objc_retain(make_counted());
    objc_autorelease(object);
    objc_autorelease(object);
    objc_autoreleasePoolPop(pool);
    // Two autoreleases mean two releases at the pop; the explicit retain balances one of them, so
    // the object is freed once.
    EXPECT_EQ(counts, (Counts{.retains = 1, .releases = 2, .deallocs = 1}));
}

// Its dealloc autoreleases the object held in its indexed ivar.
void autoreleasing_dealloc(id self, SEL selector) {
    // Fetches the object stored in the first indexed slot and autoreleases it while the owner is
    // being deallocated.
    objc_autorelease(*static_cast<id *>(object_getIndexedIvars(self)));
    // Calls NSObject's own dealloc for this selector, so the holder is still freed after the step
    // above.
    reinterpret_cast<void (*)(id, SEL)>(class_getMethodImplementation(ns_object(), selector))(self, selector);
}

TEST_F(AutoreleasePools, ObjectsAutoreleasedByDeallocDuringPopAreDrainedToo) {
    Class owner = make_class("AutoreleasingOwner");
    add_method(owner, "dealloc", asImp(&autoreleasing_dealloc));
    void *pool = objc_autoreleasePoolPush();
    id holder = class_createInstance(owner, sizeof(id));
    *static_cast<id *>(object_getIndexedIvars(holder)) = make_counted(7);
    objc_autorelease(holder);
    objc_autoreleasePoolPop(pool);
    // Object 7 is autoreleased during the pop itself, yet it is released and freed before the pop
    // returns.
    EXPECT_EQ(counts, (Counts{.releases = 1, .deallocs = 1}));
    EXPECT_EQ(deallocOrder, std::vector<int>{7});
}

// The callee hands over an object it made (+1) the way compiled code returns one.
id make_for_caller(id, SEL) { return objc_autoreleaseReturnValue(make_counted()); }

TEST_F(AutoreleasePools, HandOffLeavesExactlyOneReferenceWithTheCaller) {
    Class factory = make_class("Factory");
    add_method(factory, "make", asImp(&make_for_caller));
    id maker = class_createInstance(factory, 0);
    void *pool = objc_autoreleasePoolPush();
    // This pairs with objc_autoreleaseReturnValue in make_for_caller, and the caller keeps the
    // object past the pool.
    id object = objc_retainAutoreleasedReturnValue(send<id>(maker, "make"));
    objc_autoreleasePoolPop(pool);
    // After the pop exactly one reference remains, so the single release below frees the object.
    EXPECT_EQ(send<uintptr_t>(object, "retainCount"), 1u);
    EXPECT_EQ(counts.deallocs, 0);
    objc_release(object);
    EXPECT_EQ(counts.deallocs, 1);
    // maker has no reference count of its own to drop, so it is disposed of directly.
    object_dispose(maker);
}

TEST_F(AutoreleasePools, PoolsBelongToTheirThread) {
    void *pool = objc_autoreleasePoolPush();
    objc_autorelease(make_counted(1));
    std::thread([] {
        void *threadPool = objc_autoreleasePoolPush();
        objc_autorelease(make_counted(2));
        objc_autoreleasePoolPop(threadPool);
    }).join();
    // The thread's pop freed only its own object 2; object 1 is still in this thread's pool.
    EXPECT_EQ(deallocOrder, std::vector<int>{2});
    objc_autoreleasePoolPop(pool);
    EXPECT_EQ(deallocOrder, (std::vector<int>{2, 1}));
}

TEST_F(AutoreleasePools, ThreadExitDrainsWhatIsLeft) {
    std::thread([] {
        objc_autoreleasePoolPush();
        objc_autorelease(make_counted(1));
        objc_autorelease(make_counted(2));  // no pool pushed around this one
    }).join();
    // The pushed pool is never popped, yet both objects are freed when the thread ends, last
    // autoreleased first.
    EXPECT_EQ(deallocOrder, (std::vector<int>{2, 1}));
}

// Each case leaves the thread's pools in some state and answers the token to pop.
struct BadPop {
    // Shown in the generated test name and, through PrintTo, in failure messages.
    const char *name;
    // Sets up the misuse and answers the token to pop.
    void *(*prepare)();
};

const BadPop badPops[] = {
    {"stale", [] {
         void *token = objc_autoreleasePoolPush();
         objc_autoreleasePoolPop(token);
         return token;
     }},
    {"inner_after_outer", [] {
         void *outer = objc_autoreleasePoolPush();
         void *inner = objc_autoreleasePoolPush();
         // Popping outer also popped inner, so inner's token is no longer live.
         objc_autoreleasePoolPop(outer);
         return inner;
     }},
    {"unknown", [] { return reinterpret_cast<void *>(uintptr_t{0xDEADBEEF}); }},
    {"other_thread", [] {
         void *token = nullptr;
         // The token comes from a thread that has already finished.
         std::thread([&token] { token = objc_autoreleasePoolPush(); }).join();
         return token;
     }},
};

// Prints the case by name instead of its raw bytes.
void PrintTo(const BadPop &badPop, std::ostream *out) { *out << badPop.name; }

class BadPoolPopDeathTest : public AutoreleasePools, public testing::WithParamInterface<BadPop> {};

TEST_P(BadPoolPopDeathTest, EndsTheProcessNamingTheToken) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the dying child must inherit the pools made here
    void *token = GetParam().prepare();
    char expected[64];
    // EXPECT_DEATH matches a regular expression, so the parentheses are escaped. The token is
    // formatted with %p, the same way the death message must print it.
    std::snprintf(expected, sizeof expected, "objc_autoreleasePoolPop\\(%p\\)", token);
    EXPECT_DEATH(objc_autoreleasePoolPop(token), expected);
}

INSTANTIATE_TEST_SUITE_P(Tokens, BadPoolPopDeathTest, testing::ValuesIn(badPops),
                         [](const testing::TestParamInfo<BadPop> &info) { return std::string(info.param.name); });

}  // namespace
