// The framework's principal class. Its one instance stands in for the game
// runtime: it keeps the image header and the application controller and runs a
// "main loop" that reports what it was handed and returns.
#include <objc/message.h>
#include <objc/runtime.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "main_loop_report.h"

namespace game_runtime {
namespace {

struct InstanceState {
    const void *imageHeader;
    id appController;
};

InstanceState &stateOf(id self) {
    return *static_cast<InstanceState *>(object_getIndexedIvars(self));
}

id getInstance(Class cls, SEL) {
    // One instance for the whole process, never given up, as a runtime's is.
    static const id instance = class_createInstance(cls, sizeof(InstanceState));
    return instance;
}

id appController(id self, SEL) {
    return stateOf(self).appController;
}

void setExecuteHeader(id self, SEL, const void *header) {
    stateOf(self).imageHeader = header;
}

// Straight to the descriptor, unbuffered: stdout's buffer and stdio's flushing would
// be a heap page and C library code that every start touches for this one write.
// Nothing in the application writes to stdout through stdio before the main loop.
bool writeToStdout(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void runUIApplicationMain(id self, SEL, int argc, char **argv) {
    InstanceState &state = stateOf(self);
    const std::string report = mainLoopReport({argc, argv, state.imageHeader, state.appController != nil});
    if (!writeToStdout(report)) std::perror("GameRuntime: writing the main loop report");
    if (state.appController == nil) {
        const auto send = reinterpret_cast<id (*)(Class, SEL)>(objc_msgSend);
        state.appController = send(objc_getClass("NSObject"), sel_registerName("new"));
    }
}

template <typename Function>
IMP imp(Function function) {
    return reinterpret_cast<IMP>(function);
}

__attribute__((constructor)) void registerPrincipalClass() {
    Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "GameRuntime", 0);
    if (cls == Nil) {
        std::fputs("GameRuntime: class GameRuntime is already registered; is the framework loaded twice?\n",
                   stderr);
        return;
    }
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), sel_registerName("getInstance"),
                    imp(getInstance), "@@:");
    class_addMethod(cls, sel_registerName("appController"), imp(appController), "@@:");
    class_addMethod(cls, sel_registerName("setExecuteHeader:"), imp(setExecuteHeader), "v@:^v");
    class_addMethod(cls, sel_registerName("runUIApplicationMainWithArgc:argv:"), imp(runUIApplicationMain),
                    "v@:i^*");
    objc_registerClassPair(cls);
}

}  // namespace
}  // namespace game_runtime
