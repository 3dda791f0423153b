/*
 * Turns an objc_trace event list into script lines for TraceScript and finds which object the
 * launcher took over from a given send. Sends are kept only when their selector is one of the
 * launcher's eleven, so the runtime's own messages stay out of the script. Retain, release,
 * autorelease and dealloc events are kept only for objects given a role through name.
 */
#include "trace_script.h"

#include <objc/runtime.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 11> kLauncherSelectors = {
    "mainBundle",   "bundlePath",    "stringByAppendingString:", "bundleWithPath:",
    "isLoaded",     "load",          "principalClass",           "getInstance",
    "appController", "setExecuteHeader:", "runUIApplicationMainWithArgc:argv:"};

bool isLauncherSelector(SEL selector) {
    // Selector names are compared by content, since sel_getName returns a C string that is matched
    // against string_view entries.
    return std::find(kLauncherSelectors.begin(), kLauncherSelectors.end(), sel_getName(selector)) !=
           kLauncherSelectors.end();
}

const char *kindName(objc_trace::Kind kind) {
    switch (kind) {
        case objc_trace::Kind::send: return "send";
        case objc_trace::Kind::retain: return "retain";
        case objc_trace::Kind::release: return "release";
        case objc_trace::Kind::autorelease: return "autorelease";
        case objc_trace::Kind::dealloc: return "dealloc";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

}  // namespace

void TraceScript::name(id object, std::string role) {
    // The first role given sticks; nil is never named, so that sends to nil read as such.
    if (object != nil) roles_.emplace(object, std::move(role));
}

std::vector<std::string> TraceScript::lines(const std::vector<objc_trace::Event> &events) const {
    std::vector<std::string> lines;
    for (const objc_trace::Event &event : events) {
        // Looked up once because both branches use the same role.
        const auto role = roles_.find(event.object);
        if (event.kind == objc_trace::Kind::send) {
            if (!isLauncherSelector(event.selector)) continue;
            // Precedence runs nil, then the object's role, then its class name. An unnamed class
            // receiver therefore reads, for example, "NSBundle mainBundle".
            const std::string receiver = event.object == nil      ? "nil"
                                         : role != roles_.end() ? role->second
                                                                : event.className;
            lines.push_back(receiver + " " + sel_getName(event.selector));
        } else if (role != roles_.end()) {
            lines.push_back(std::string(kindName(event.kind)) + " " + role->second);
        }
    }
    return lines;
}

id TraceScript::retainedAnswerOf(const std::vector<objc_trace::Event> &events, const char *selectorName) {
    const SEL selector = sel_registerName(selectorName);
    auto send = std::find_if(events.begin(), events.end(), [&](const objc_trace::Event &event) {
        return event.kind == objc_trace::Kind::send && event.selector == selector;
    });
    // Searches from the send itself onward, so the first retain after that send wins. If the
    // selector was never sent, both searches end at end() and the answer is nil.
    auto retain = std::find_if(send, events.end(), [](const objc_trace::Event &event) {
        return event.kind == objc_trace::Kind::retain;
    });
    return retain == events.end() ? nil : retain->object;
}
