// The calling thread's autorelease pools.
#pragma once

#include <objc/objc.h>

// Queues one release of the object for the innermost pool of this thread.
void add_to_autorelease_pool(id object);
