// What the launcher's in-process tests share: the test executable lives in an
// application bundle (LauncherTests.app) whose Frameworks folder holds the sample
// game runtime, so the launcher finds it exactly as the shipped application does.
#pragma once

#include "message_send.h"
#include "trace_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace launcher_test {

id string(const std::string &utf8);
std::string utf8(id string);

// The test bundle's own framework, as the launcher should find it.
std::string frameworkPath();
std::string frameworkBinaryPath();

// Maps the framework as the dynamic loader would at start-up.
void loadFrameworkBinary();
bool isFrameworkBinaryMapped();

Class principalClass();  // Nil until the framework is loaded
id runtimeInstance();    // the framework's one instance (loads the framework)

// A new object owned by the caller, for injected answers and exceptions.
id newObject();

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the function with the trace on and keeps what was recorded.
    template <typename Function>
    auto traced(Function function) {
        objc_trace::start();
        struct StopTrace {
            std::vector<objc_trace::Event> &events;
            ~StopTrace() { events = objc_trace::stop(); }
        } stop{events_};
        return function();
    }

    // The recorded trace, with the launcher's objects named by their role.
    std::vector<std::string> script();

    std::vector<objc_trace::Event> events_;
    TraceScript roles_;

private:
    void *pool_ = nullptr;
};

}  // namespace launcher_test
