#pragma once

#include "platform.h"

// Finds GameRuntime.framework in the application bundle, loads it when needed,
// primes its runtime instance with the executable's image header while it has no
// application controller, and returns that instance autoreleased (or nil).
id loadRuntimeFramework();
