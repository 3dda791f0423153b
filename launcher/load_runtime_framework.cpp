#include "load_runtime_framework.h"

#include "message_send.h"
#include "strong_reference.h"

// Every answer that is an object is taken over directly after its send, with no
// other call between, and given up before the function returns.

id loadRuntimeFramework() {
    const Class bundleClass = objc_getClass("NSBundle");

    // 1. The main bundle.
    StrongReference mainBundle{objc_retainAutoreleasedReturnValue(send<id>(bundleClass, "mainBundle"))};

    // 2. Its path; the bundle itself is needed no longer.
    StrongReference bundlePath{objc_retainAutoreleasedReturnValue(send<id>(mainBundle.get(), "bundlePath"))};
    mainBundle.giveUp();

    // 3. The framework's path: the bundle path followed directly by the literal.
    const id frameworkPathLiteral =
        reinterpret_cast<id>(const_cast<__CFString *>(CFSTR("/Frameworks/GameRuntime.framework")));
    StrongReference frameworkPath{objc_retainAutoreleasedReturnValue(
        send<id>(bundlePath.get(), "stringByAppendingString:", frameworkPathLiteral))};
    bundlePath.giveUp();

    // 4. The framework bundle (nil when nothing is there; every later send then goes to nil).
    StrongReference frameworkBundle{
        objc_retainAutoreleasedReturnValue(send<id>(bundleClass, "bundleWithPath:", frameworkPath.get()))};

    // 5. Its code, loaded only when it is not yet; whether the load worked shows later.
    if (!send<BOOL>(frameworkBundle.get(), "isLoaded")) {
        send<BOOL>(frameworkBundle.get(), "load");
    }

    // 6. The runtime instance, through the principal class, which is used without a reference.
    const Class principalClass = send<Class>(frameworkBundle.get(), "principalClass");
    StrongReference runtimeInstance{
        objc_retainAutoreleasedReturnValue(send<id>(principalClass, "getInstance"))};

    // 7. Whether the runtime has an application controller; the reference is given up before the test.
    StrongReference appController{
        objc_retainAutoreleasedReturnValue(send<id>(runtimeInstance.get(), "appController"))};
    const bool hadAppController = appController.giveUp();

    // 8. Without one, the runtime gets the executable's image header.
    if (!hadAppController) {
        send<void>(runtimeInstance.get(), "setExecuteHeader:", executableImageHeader());
    }

    // 9. The temporaries, in this order.
    frameworkBundle.giveUp();
    frameworkPath.giveUp();

    // 10. The instance goes back autoreleased.
    return runtimeInstance.autoreleaseForReturn();
}
