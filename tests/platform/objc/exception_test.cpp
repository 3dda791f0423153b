// Exceptions thrown by methods, by objc_exception_throw and by the runtime itself
// for unrecognized selectors.
#include "test_support.h"

#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Exceptions = RuntimeTest;

// Bumps its counter when the frame that owns it unwinds.
struct UnwindWitness {
    // A reference to the test's counter, so the increment made by the destructor is still visible
    // after the frame is gone.
    int &unwound;
    ~UnwindWitness() { ++unwound; }
};

// Installed as a method, so a C++ exception starts inside a message send and must unwind through
// the dispatch code to reach the caller's handler.
void throw_cpp(id, SEL) { throw std::runtime_error("from a method"); }

// Raises whatever object is passed as the argument, so the throw starts inside a method body
// rather than in the test.
void throw_argument(id, SEL, id exception) { objc_exception_throw(exception); }

// Sends reason to the exception. The tests copy the result into a std::string inside the handler.
const char *reason_of(id exception) { return send<const char *>(exception, "reason"); }

TEST_F(Exceptions, ExceptionFromMethodRunsCallersDestructors) {
    Class cls = make_class("CppThrower");
    add_method(cls, "fail", asImp(&throw_cpp));
    id object = class_createInstance(cls, 0);
    int unwound = 0;
    bool caught = false;
    try {
        // Lives inside the try block, so its destructor runs only when unwinding passes through
        // this frame. unwound reaching 1 shows the throw crossed the send.
        UnwindWitness witness{unwound};
        send(object, "fail");
    } catch (...) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(unwound, 1);
    object_dispose(object);
}

TEST_F(Exceptions, CatchIdGetsTheThrownObject) {
    id thrown = make_counted();
    id caught = nil;
    try {
        objc_exception_throw(thrown);
    } catch (id exception) {
        caught = exception;
        // The one retain is the throw's own reference, held for as long as the exception exists.
        EXPECT_EQ(counts, (Counts{.retains = 1}));  // held by the exception
    }
    EXPECT_EQ(caught, thrown);
    // Leaving the handler ends the exception, which drops its retain. The creation reference
    // remains, so there is no dealloc yet.
    EXPECT_EQ(counts, (Counts{.retains = 1, .releases = 1}));  // the exception is gone
    objc_release(thrown);
    // The test's own release is the second and the last, so dealloc runs exactly once.
    EXPECT_EQ(counts, (Counts{.retains = 1, .releases = 2, .deallocs = 1}));
}

TEST_F(Exceptions, RethrownObjectIsReleasedOnceWhenTheLastHandlerEnds) {
    Class cls = make_class("ObjectThrower");
    add_method(cls, "throw:", asImp(&throw_argument));
    id thrower = class_createInstance(cls, 0);
    id thrown = make_counted();
    int unwound = 0;
    try {
        try {
            UnwindWitness witness{unwound};
            send<void, id>(thrower, "throw:", thrown);
        } catch (...) {
            // A bare rethrow passes on the same exception, so the outer catch (id) still receives
            // thrown.
            throw;
        }
    } catch (id exception) {
        EXPECT_EQ(exception, thrown);
    }
    EXPECT_EQ(unwound, 1);
    // Even with two handlers, the exception retained the object once and released it once.
    EXPECT_EQ(counts, (Counts{.retains = 1, .releases = 1}));
    objc_release(thrown);
    EXPECT_EQ(counts.deallocs, 1);
    object_dispose(thrower);
}

// Death tests fork, which the AArch64 emulator cannot do on every host: the suffix lets that run leave them out.
class ExceptionsDeathTest : public Exceptions {};

// EXPECT_DEATH matches its last argument as a regular expression against the dying process's
// stderr, which is why the asterisks are escaped.
TEST_F(ExceptionsDeathTest, UncaughtExceptionEndsTheProcessNamingTheReason) {
    EXPECT_DEATH(std::thread([] {  // no frame of gtest's around it to catch it
                     id exception = send<id, const char *>(objc_getClass("NSException"), "exceptionWithReason:",
                                                           "the disk is on fire");
                     objc_exception_throw(exception);
                 }).join(),
                 "\\*\\*\\* Terminating due to uncaught exception: the disk is on fire");
}

TEST_F(ExceptionsDeathTest, UncaughtPlainObjectIsNamedByItsClass) {
    // For an object that is not an NSException, the message ends with its class name. The expected
    // text is built at run time because make_class adds a numbered suffix.
    EXPECT_DEATH(std::thread([] { objc_exception_throw(make_counted()); }).join(),
                 std::string("\\*\\*\\* Terminating due to uncaught exception: ") + class_getName(counted_class()));
}

TEST_F(Exceptions, ExceptionWithReasonCopiesTheReason) {
    // A writable array, so the test can change the bytes after handing them over.
    char reason[] = "original";
    void *pool = objc_autoreleasePoolPush();
    id exception = send<id, const char *>(objc_getClass("NSException"), "exceptionWithReason:", reason);
    // If the exception had kept only the pointer, its reason would now start with X.
    reason[0] = 'X';
    EXPECT_STREQ(reason_of(exception), "original");
    objc_autoreleasePoolPop(pool);
}

TEST_F(Exceptions, UnrecognizedSelectorNamesClassAndSelector) {
    Class cls = make_class("Deaf");
    id object = class_createInstance(cls, 0);
    struct Case {
        id receiver;
        std::string expected;
    };
    const std::string name = class_getName(cls);
    // Room for %p of a 64-bit address: 0x, 16 digits and the terminator.
    char address[32];
    // Instances are named with -[ and instance, the class object with +[ and class. The receiver's
    // address is appended later, because it is only known at run time.
    const Case cases[] = {
        {object, "-[" + name + " listen]: unrecognized selector sent to instance "},
        {as_id(cls), "+[" + name + " listen]: unrecognized selector sent to class "},
    };
    for (const Case &c : cases) {
        std::snprintf(address, sizeof address, "%p", static_cast<void *>(c.receiver));
        int unwound = 0;
        std::string reason;
        try {
            UnwindWitness witness{unwound};  // the lookup throws inside the trampoline
            send(c.receiver, "listen");
        } catch (id exception) {
            reason = reason_of(exception);
        }
        EXPECT_EQ(reason, c.expected + address);
        EXPECT_EQ(unwound, 1);
    }
    object_dispose(object);
}

TEST_F(Exceptions, ImplementationOfUnknownSelectorRaises) {
    Class cls = make_class("StillDeaf");
    id object = class_createInstance(cls, 0);
    // Even for a selector the class lacks, the lookup must hand back a callable implementation
    // instead of null.
    IMP raising = class_getMethodImplementation(cls, sel_registerName("listen"));
    ASSERT_NE(raising, nullptr);
    std::string reason;
    try {
        // Called as a plain C function, bypassing objc_msgSend, so the exception has to come from
        // the returned implementation itself.
        reinterpret_cast<void (*)(id, SEL)>(raising)(object, sel_registerName("listen"));
    } catch (id exception) {
        reason = reason_of(exception);
    }
    // Only the -[Class listen] part is checked, and the full reason is printed on failure.
    EXPECT_NE(reason.find(std::string("-[") + class_getName(cls) + " listen]"), std::string::npos) << reason;
    object_dispose(object);
}

}  // namespace
