// Helpers shared by the runtime's tests: typed sends, throwaway classes, and a class
// whose instances count what happens to them.
#pragma once

#include <objc/message.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include "message_send.h"
#include "method_override.h"

#include <cstddef>
#include <string>
#include <vector>

inline id as_id(Class cls) { return reinterpret_cast<id>(cls); }

Class ns_object();

// A registered class under a name made from the stem that no other test uses.
Class make_class(const std::string &stem, Class superclass = ns_object());

void add_method(Class cls, const char *selector, IMP method);

// What happened to instances of counted_class() since the last reset.
struct Counts {
    int retains = 0;   // retain messages, also through objc_retain
    int releases = 0;  // release messages, also through objc_release
    int deallocs = 0;
    bool operator==(const Counts &) const = default;
};
extern Counts counts;

void PrintTo(const Counts &value, std::ostream *out);

// A subclass of NSObject whose -retain, -release and -dealloc count, then do what
// NSObject does. Each instance has a tag; deallocOrder lists the tags in the order
// the instances were deallocated.
Class counted_class();
id make_counted(int tag = 0);
int tag_of(id counted);
extern std::vector<int> deallocOrder;

// Resets the counts before each test and runs death tests in a fresh process.
class RuntimeTest : public testing::Test {
protected:
    void SetUp() override;
};
