// objc_msgSend: nil receivers, argument passing, dispatch through caches and classes.
#include "test_support.h"

#include <array>
#include <atomic>
#include <cstring>
#include <new>
#include <thread>

namespace {

// Two integer words, which x86-64 returns in rax and rdx and AArch64 in x0 and x1.
struct TwoLongs {
    long first, second;
};
// Returned in xmm0 and xmm1 on x86-64, and in d0 and d1 on AArch64.
struct TwoDoubles {
    double first, second;
};
// Too big for registers: returned through a hidden pointer.
struct Large {
    long values[6];
};

// x86-64 returns a struct this size through a hidden pointer passed first, which needs
// objc_msgSend_stret. AArch64 passes that pointer in x8, so the ordinary objc_msgSend serves.
Large send_large(id receiver, const char *selector) {
    using Method = Large (*)(id, SEL);
#if defined(__x86_64__)
    return reinterpret_cast<Method>(&objc_msgSend_stret)(receiver, sel_registerName(selector));
#else
    return reinterpret_cast<Method>(&objc_msgSend)(receiver, sel_registerName(selector));
#endif
}

using MessageSend = RuntimeTest;

// The arguments below travel in the very registers the results come back in, so a
// trampoline that leaves one of them alone hands back the argument instead of zero.
TEST_F(MessageSend, NilReceiverAnswersNilPointer) { EXPECT_EQ(send<id>(nil, "anything"), nil); }

TEST_F(MessageSend, NilReceiverAnswersZeroInteger) { EXPECT_EQ((send<long, long, long>(nil, "anything", 7, 8)), 0); }

TEST_F(MessageSend, NilReceiverAnswersZeroDouble) { EXPECT_EQ((send<double, double>(nil, "anything", 2.5)), 0.0); }

TEST_F(MessageSend, NilReceiverAnswersZeroIntegerPair) {
    // rdx carries the argument 7 on entry. A nil path that cleared only rax would therefore answer
    // {0, 7} on x86-64.
    TwoLongs result = send<TwoLongs, long, long>(nil, "anything", 7, 8);
    EXPECT_EQ(result.first, 0);
    EXPECT_EQ(result.second, 0);
}

TEST_F(MessageSend, NilReceiverAnswersZeroDoublePair) {
    // The four doubles fill the first four floating-point argument registers. The two result
    // registers enter holding 1.5 and 2.5, so both must be zeroed.
    TwoDoubles result = send<TwoDoubles, double, double, double, double>(nil, "anything", 1.5, 2.5, 3.5, 4.5);
    EXPECT_EQ(result.first, 0.0);
    EXPECT_EQ(result.second, 0.0);
}

#if defined(__aarch64__)
// Four doubles come back in d0-d3 on AArch64 (on x86-64 they go through memory).
struct FourDoubles {
    double values[4];
};

TEST_F(MessageSend, NilReceiverAnswersZeroDoubleQuadruple) {
    // d0 to d3 enter holding 1.5 to 4.5, so every element must come back cleared.
    FourDoubles result = send<FourDoubles, double, double, double, double>(nil, "anything", 1.5, 2.5, 3.5, 4.5);
    for (double value : result.values) EXPECT_EQ(value, 0.0);
}
#endif

TEST_F(MessageSend, NilReceiverLeavesMemoryResultUntouched) {
    alignas(Large) unsigned char storage[sizeof(Large)];
    // A known non-zero pattern. Any byte the nil path writes through the hidden pointer would show
    // up as a mismatch.
    std::memset(storage, 0xA5, sizeof storage);
    unsigned char expected[sizeof storage];
    std::memcpy(expected, storage, sizeof storage);
    // Constructed in place, so the hidden result pointer is the storage itself.
    new (storage) Large(send_large(nil, "anything"));
    EXPECT_EQ(std::memcmp(storage, expected, sizeof storage), 0);
}

// More integer and floating-point arguments than there are registers for them.
struct Arguments {
    // Nine integers and ten doubles exceed x86-64's six integer and eight floating-point argument
    // registers, and AArch64's eight of each. The receiver and selector take two integer slots, so
    // the tail of each list goes on the stack.
    long integers[9];
    double doubles[10];
    bool operator==(const Arguments &) const = default;
};
// Written by the method and compared by the test. It is reset before each send so a stale copy
// cannot pass.
Arguments received;

long take_arguments(id, SEL, long i0, long i1, long i2, long i3, long i4, long i5, long i6, long i7, long i8, double d0,
                    double d1, double d2, double d3, double d4, double d5, double d6, double d7, double d8,
                    double d9) {
    received = {{i0, i1, i2, i3, i4, i5, i6, i7, i8}, {d0, d1, d2, d3, d4, d5, d6, d7, d8, d9}};
    // The sum of one register argument and one stack argument, which also checks that the result
    // comes back.
    return i0 + i8;
}

// Casting objc_msgSend to the method's full signature makes the compiler lay out registers and
// stack as it would for a direct call to take_arguments.
long send_arguments(id receiver, const Arguments &a) {
    using Method = long (*)(id, SEL, long, long, long, long, long, long, long, long, long, double, double, double,
                            double, double, double, double, double, double, double);
    const long *i = a.integers;
    const double *d = a.doubles;
    return reinterpret_cast<Method>(&objc_msgSend)(receiver, sel_registerName("takeArguments"), i[0], i[1], i[2], i[3],
                                                   i[4], i[5], i[6], i[7], i[8], d[0], d[1], d[2], d[3], d[4], d[5],
                                                   d[6], d[7], d[8], d[9]);
}

TEST_F(MessageSend, ArgumentsArriveIntactUncachedAndCached) {
    Class cls = make_class("ArgumentTaker");
    add_method(cls, "takeArguments", asImp(&take_arguments));
    id object = class_createInstance(cls, 0);
    const Arguments sends[] = {
        {{1, -2, 3, -4, 5, -6, 7, -8, 9}, {0.5, -1.5, 2.5, -3.5, 4.5, -5.5, 6.5, -7.5, 8.5, -9.5}},
        {{11, 12, 13, 14, 15, 16, 17, 18, 19}, {1e10, 2e10, 3e10, 4e10, 5e10, 6e10, 7e10, 8e10, 9e10, 1e11}},
    };
    for (const Arguments &arguments : sends) {  // the first send fills the cache, the second hits it
        // Cleared first, so the comparison only passes if this send wrote every field.
        received = {};
        EXPECT_EQ(send_arguments(object, arguments), arguments.integers[0] + arguments.integers[8]);
        EXPECT_EQ(received, arguments);
    }
    object_dispose(object);
}

Large large_result(id, SEL) { return {{1, 2, 3, 4, 5, 6}}; }

TEST_F(MessageSend, LargeResultComesBackThroughMemory) {
    Class cls = make_class("LargeMaker");
    add_method(cls, "large", asImp(&large_result));
    id object = class_createInstance(cls, 0);
    for (int round = 0; round < 2; ++round) {  // uncached, then cached
        Large result = send_large(object, "large");
        EXPECT_EQ(result.values[0], 1);
        EXPECT_EQ(result.values[5], 6);
    }
    object_dispose(object);
}

long answer_one(id, SEL) { return 1; }
long answer_two(id, SEL) { return 2; }
long answer_three(id, SEL) { return 3; }

TEST_F(MessageSend, ReplacedMethodTakesEffectAfterCaching) {
    Class cls = make_class("Replaced");
    add_method(cls, "answer", asImp(&answer_one));
    id object = class_createInstance(cls, 0);
    ASSERT_EQ(send<long>(object, "answer"), 1);
    // class_replaceMethod returns the implementation it displaced. The next send must not answer
    // from the cache entry the first send filled.
    EXPECT_EQ(class_replaceMethod(cls, sel_registerName("answer"), asImp(&answer_two), ""), asImp(&answer_one));
    EXPECT_EQ(send<long>(object, "answer"), 2);
    object_dispose(object);
}

// In both cases the subclass instance has already been answered once through base's answer_one,
// and the next send must reach answer_two.
TEST_F(MessageSend, MethodChangesReachSubclassesThatCachedTheOldOne) {
    struct Change {
        const char *what;
        void (*apply)(Class base, Class derived);
    };
    const Change changes[] = {
        {"override added to the subclass",
         [](Class, Class derived) { class_addMethod(derived, sel_registerName("answer"), asImp(&answer_two), ""); }},
        {"superclass's method replaced",
         [](Class base, Class) { class_replaceMethod(base, sel_registerName("answer"), asImp(&answer_two), ""); }},
    };
    for (const Change &change : changes) {
        // Fresh classes each round, so the second change starts without the first round's override
        // or cache.
        Class base = make_class("Base");
        Class derived = make_class("Derived", base);
        add_method(base, "answer", asImp(&answer_one));
        id object = class_createInstance(derived, 0);
        ASSERT_EQ(send<long>(object, "answer"), 1);
        change.apply(base, derived);
        EXPECT_EQ(send<long>(object, "answer"), 2) << change.what;
        object_dispose(object);
    }
}

TEST_F(MessageSend, SubclassesOverrideAndInherit) {
    Class base = make_class("Animal");
    Class derived = make_class("Dog", base);
    add_method(base, "legs", asImp(&answer_one));
    add_method(base, "tails", asImp(&answer_three));
    add_method(derived, "legs", asImp(&answer_two));
    struct Case {
        Class cls;
        const char *selector;
        long expected;
    };
    const Case cases[] = {
        {base, "legs", 1},
        {base, "tails", 3},
        {derived, "legs", 2},   // overridden
        {derived, "tails", 3},  // inherited
    };
    for (const Case &c : cases) {
        id object = class_createInstance(c.cls, 0);
        EXPECT_EQ(send<long>(object, c.selector), c.expected) << class_getName(c.cls) << " " << c.selector;
        object_dispose(object);
    }
}

TEST_F(MessageSend, ClassMethodsComeFromTheMetaclass) {
    Class cls = make_class("WithClassMethod");
    // object_getClass of a class object is its metaclass, so this adds a class method. Sending to
    // cls finds 2 there, while instances find 1 in cls.
    add_method(object_getClass(as_id(cls)), "answer", asImp(&answer_two));
    add_method(cls, "answer", asImp(&answer_one));
    id object = class_createInstance(cls, 0);
    EXPECT_EQ(send<long>(cls, "answer"), 2);
    EXPECT_EQ(send<long>(object, "answer"), 1);
    object_dispose(object);
}

TEST_F(MessageSend, RootClassAllocatesInitialisesAndNamesClasses) {
    Class cls = make_class("Plain");
    // alloc and init come from NSObject, the superclass make_class uses by default.
    id object = send<id>(send<id>(cls, "alloc"), "init");
    ASSERT_NE(object, nil);
    EXPECT_EQ(object_getClass(object), cls);
    EXPECT_EQ(send<Class>(object, "class"), cls);
    EXPECT_EQ(send<Class>(cls, "class"), cls);
    objc_release(object);
    // new stands for alloc followed by init in one message.
    id made = send<id>(cls, "new");
    EXPECT_EQ(object_getClass(made), cls);
    objc_release(made);
}

// Sends from several threads while another keeps swapping the method: every send
// must answer one of the two IMPs' values, never crash on a retired cache.
TEST_F(MessageSend, SendsStaySafeWhileAnotherThreadReplacesTheMethod) {
    Class cls = make_class("Swapped");
    add_method(cls, "answer", asImp(&answer_one));
    add_method(cls, "other", asImp(&answer_three));
    id object = class_createInstance(cls, 0);
    std::atomic<int> wrongAnswers{0};
    std::atomic<bool> replacing{true};
    std::thread replacer([&] {
        // Round 0 installs answer_two, round 1 answer_one, and so on, so answer keeps switching
        // between 2 and 1.
        for (int round = 0; round < 2000; ++round)
            class_replaceMethod(cls, sel_registerName("answer"), asImp(round % 2 ? &answer_one : &answer_two), "");
        replacing = false;
    });
    std::array<std::thread, 3> senders;
    for (std::thread &sender : senders)
        sender = std::thread([&] {
            // Each sender runs while replacing is true and, in any case, for at least 1000 sends.
            // A thread that starts late still sends, and some sends overlap the swapping.
            for (int sent = 0; replacing || sent < 1000; ++sent) {
                long answer = send<long>(object, "answer");
                // other is never replaced, so this checks that an unrelated entry stays intact
                // while the class's methods change.
                if ((answer != 1 && answer != 2) || send<long>(object, "other") != 3) ++wrongAnswers;
            }
        });
    replacer.join();
    for (std::thread &sender : senders) sender.join();
    EXPECT_EQ(wrongAnswers, 0);
    object_dispose(object);
}

}  // namespace
