// Turns the runtime's trace into lines a test can compare with the expected
// script: sends of the launcher's selectors, and the reference-count traffic of
// the objects the test has named by their role.
#pragma once

#include <objc/trace.h>

#include <map>
#include <string>
#include <vector>

class TraceScript {
public:
    void name(id object, std::string role);
    void name(Class cls, std::string role) { name(reinterpret_cast<id>(cls), std::move(role)); }

    // "<receiver> <selector>" for a send of one of the launcher's selectors (receiver:
    // its role, "nil", or its class name); "<kind> <role>" for retain, release,
    // autorelease and dealloc of a named object.
    std::vector<std::string> lines(const std::vector<objc_trace::Event> &events) const;

    // The object of the first retain after the first send of the selector: what the
    // launcher took over from that send's answer.
    static id retainedAnswerOf(const std::vector<objc_trace::Event> &events, const char *selectorName);

private:
    std::map<id, std::string> roles_;
};
