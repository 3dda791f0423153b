/*
 * The strong reference is given up inside the pool, before the pop releases whatever the loader
 * autoreleased.
 */
#include "load_and_release.h"

#include "load_runtime_framework.h"
#include "strong_reference.h"

bool loadAndReleaseRuntime() {
    void *const pool = objc_autoreleasePoolPush();
    const bool hadInstance =
        StrongReference{objc_retainAutoreleasedReturnValue(loadRuntimeFramework())}.giveUp();
    objc_autoreleasePoolPop(pool);
    return hadInstance;
}
