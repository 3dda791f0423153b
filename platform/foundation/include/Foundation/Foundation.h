// Foundation's classes (NSString, NSBundle) are reached through message sends, so this
// header brings only the runtime's interface, the integer types and CFSTR.
#pragma once

#include <CoreFoundation/CFString.h>
#include <objc/message.h>
#include <objc/runtime.h>

typedef long NSInteger;
typedef unsigned long NSUInteger;
