// The trace: sends and reference-count traffic, in order, from every thread.
#include "test_support.h"

#include <objc/trace.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using objc_trace::Kind;

// An event with the class name copied, so that it can be compared and printed.
struct Seen {
    Kind kind;
    id object;
    std::string className;
    SEL selector;
    bool operator==(const Seen &) const = default;
};

void PrintTo(const Seen &seen, std::ostream *out) {
    // Indexed by Kind's underlying value, so the order here must follow the enum's order.
    static const char *const kinds[] = {"send", "retain", "release", "autorelease", "dealloc"};
    *out << kinds[static_cast<int>(seen.kind)] << " " << static_cast<const void *>(seen.object) << " "
         << seen.className << " " << (seen.selector ? sel_getName(seen.selector) : "-");
}

// Copies each class name into a string, turning a null name into an empty one, so events compare
// by content and not by pointer.
std::vector<Seen> seen(const std::vector<objc_trace::Event> &events) {
    std::vector<Seen> result;
    for (const objc_trace::Event &event : events)
        result.push_back({event.kind, event.object, event.className ? event.className : "", event.selector});
    return result;
}

long answer(id, SEL) { return 42; }

class Trace : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        cls = make_class("Traced");
        add_method(cls, "answer", asImp(&answer));
        object = class_createInstance(cls, 0);
        name = class_getName(cls);
    }

    Class cls = Nil;
    id object = nil;
    std::string name;
    // sel_registerName returns the same SEL for the same name, so this compares equal to the
    // selector the trace records.
    const SEL answerSelector = sel_registerName("answer");
};

TEST_F(Trace, RecordsSendsIncludingNilReceivers) {
    send<long>(object, "answer");  // cached now: tracing must still see the next one
    objc_trace::start();
    EXPECT_EQ(send<long>(object, "answer"), 42);
    // A nil receiver is recorded too, with an empty class name.
    EXPECT_EQ(send<long>(nil, "answer"), 0);
    EXPECT_EQ(seen(objc_trace::stop()), (std::vector<Seen>{
                                            {Kind::send, object, name, answerSelector},
                                            {Kind::send, nil, "", answerSelector},
                                        }));
    object_dispose(object);
}

TEST_F(Trace, RecordsCountingInOrderUpToDealloc) {
    objc_trace::start();
    objc_retain(object);
    void *pool = objc_autoreleasePoolPush();
    // Inside a pool, so the pop sends the release the autorelease deferred. It shows up as the
    // first of the two release events.
    objc_autorelease(object);
    objc_autoreleasePoolPop(pool);
    // The last reference goes here, so the trace ends with a dealloc event followed by the dealloc
    // message itself.
    objc_release(object);
    EXPECT_EQ(seen(objc_trace::stop()), (std::vector<Seen>{
                                            {Kind::retain, object, name, nullptr},
                                            {Kind::autorelease, object, name, nullptr},
                                            {Kind::release, object, name, nullptr},
                                            {Kind::release, object, name, nullptr},
                                            {Kind::dealloc, object, name, nullptr},
                                            {Kind::send, object, name, sel_registerName("dealloc")},
                                        }));
}

TEST_F(Trace, RecordsCountingOfClassObjects) {
    objc_trace::start();
    // Class objects are not counted, yet their retain, release and autorelease calls still appear
    // in the trace.
    objc_retain(as_id(cls));
    objc_release(as_id(cls));
    void *pool = objc_autoreleasePoolPush();
    objc_autorelease(as_id(cls));
    objc_autoreleasePoolPop(pool);  // nothing to release: the class never went into the pool
    EXPECT_EQ(seen(objc_trace::stop()), (std::vector<Seen>{
                                            {Kind::retain, as_id(cls), name, nullptr},
                                            {Kind::release, as_id(cls), name, nullptr},
                                            {Kind::autorelease, as_id(cls), name, nullptr},
                                        }));
    object_dispose(object);
}

TEST_F(Trace, RecordsOtherThreads) {
    objc_trace::start();
    // The send happens and finishes on another thread before stop, and the trace still holds it.
    std::thread([this] { send<long>(object, "answer"); }).join();
    EXPECT_EQ(seen(objc_trace::stop()), (std::vector<Seen>{{Kind::send, object, name, answerSelector}}));
    object_dispose(object);
}

TEST_F(Trace, RecordsNothingWhileOff) {
    objc_trace::start();
    // The first stop ends recording and its events are dropped. The second stop must therefore
    // return only what was recorded in between, which is nothing.
    objc_trace::stop();
    send<long>(object, "answer");
    send<long>(nil, "answer");
    objc_release(objc_retain(object));
    EXPECT_TRUE(objc_trace::stop().empty());
    object_dispose(object);
}

}  // namespace
