// One launcher call as main makes it, without the hand-over: inside a pool, take
// the runtime instance over from loadRuntimeFramework and give it up again.
#pragma once

// Answers whether a runtime instance came back.
bool loadAndReleaseRuntime();
