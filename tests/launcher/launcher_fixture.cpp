#include "launcher_fixture.h"

#include <dlfcn.h>

namespace launcher_test {

id string(const std::string &utf8) {
    return send<id>(objc_getClass("NSString"), "stringWithUTF8String:", utf8.c_str());
}

std::string utf8(id string) { return send<const char *>(string, "UTF8String"); }

static id mainBundle() { return send<id>(objc_getClass("NSBundle"), "mainBundle"); }

std::string frameworkPath() {
    return utf8(send<id>(mainBundle(), "bundlePath")) + "/Frameworks/GameRuntime.framework";
}

std::string frameworkBinaryPath() { return frameworkPath() + "/GameRuntime"; }

void loadFrameworkBinary() {
    // Stays mapped for the rest of the process, as a start-up dependency would.
    if (dlopen(frameworkBinaryPath().c_str(), RTLD_NOW | RTLD_GLOBAL) == nullptr) {
        throw std::runtime_error(std::string("cannot map the framework: ") + dlerror());
    }
}

bool isFrameworkBinaryMapped() {
    void *handle = dlopen(frameworkBinaryPath().c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
}

Class principalClass() { return objc_getClass("GameRuntime"); }

id runtimeInstance() {
    if (principalClass() == Nil) loadFrameworkBinary();
    return send<id>(principalClass(), "getInstance");
}

id newObject() { return send<id>(objc_getClass("NSObject"), "new"); }

void LauncherTest::SetUp() {
    pool_ = objc_autoreleasePoolPush();
    roles_.name(objc_getClass("NSBundle"), "NSBundle");
    roles_.name(mainBundle(), "main bundle");
    // Made before the run, so that the launcher's sends meet a bundle that exists already.
    roles_.name(send<id>(objc_getClass("NSBundle"), "bundleWithPath:", string(frameworkPath())), "framework bundle");
}

void LauncherTest::TearDown() { objc_autoreleasePoolPop(pool_); }

std::vector<std::string> LauncherTest::script() {
    if (principalClass() != Nil) roles_.name(principalClass(), "principal class");
    // New on every call, or not known to the test: named from what the launcher took over.
    roles_.name(TraceScript::retainedAnswerOf(events_, "bundlePath"), "bundle path");
    roles_.name(TraceScript::retainedAnswerOf(events_, "stringByAppendingString:"), "framework path");
    roles_.name(TraceScript::retainedAnswerOf(events_, "getInstance"), "runtime instance");
    return roles_.lines(events_);
}

}  // namespace launcher_test
