#include <cstdio>

#include "load_runtime_framework.h"
#include "message_send.h"
#include "strong_reference.h"

int main(int argc, char *argv[]) {
    // 1. One pool around the whole run, open before the framework is looked for.
    void *const pool = objc_autoreleasePoolPush();

    // 2–3. The runtime instance, taken over directly from the loader's answer.
    StrongReference runtimeInstance{objc_retainAutoreleasedReturnValue(loadRuntimeFramework())};

    // 4. The hand-over: the framework's main loop gets the process and its very arguments.
    send<void>(runtimeInstance.get(), "runUIApplicationMainWithArgc:argv:", argc, argv);

    // 5. Released while the pool is still open.
    const bool hadRuntimeInstance = runtimeInstance.giveUp();

    // 6.
    objc_autoreleasePoolPop(pool);

    // 7. Without a runtime instance no main loop ran: a failed start, not a success.
    if (!hadRuntimeInstance) {
        std::fputs(
            "GameApp: the game runtime could not be started from Frameworks/GameRuntime.framework "
            "inside the application bundle\n",
            stderr);
        return 1;
    }
    return 0;
}
