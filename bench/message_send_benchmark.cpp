// One message send that hits the stand-in runtime's method cache: the price every
// send of the launcher pays at least, so a slower dispatch shows here first.
#include <benchmark/benchmark.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <cstdint>

namespace {

// The method counts its calls in the receiver, so the loop's work cannot vanish.
std::uint64_t countCall(id self, SEL) {
    return ++*static_cast<std::uint64_t *>(object_getIndexedIvars(self));
}

Class counterClass() {
    static const Class cls = [] {
        const Class made = objc_allocateClassPair(objc_getClass("NSObject"), "BenchCallCounter", 0);
        class_addMethod(made, sel_registerName("countCall"), reinterpret_cast<IMP>(countCall), "Q@:");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

void BM_CachedMessageSend(benchmark::State &state) {
    const id counter = class_createInstance(counterClass(), sizeof(std::uint64_t));
    const SEL selector = sel_registerName("countCall");
    const auto sendCountCall = reinterpret_cast<std::uint64_t (*)(id, SEL)>(objc_msgSend);
    sendCountCall(counter, selector);  // fills the cache
    std::uint64_t calls = 0;
    for (auto _ : state) {
        calls = sendCountCall(counter, selector);
        benchmark::DoNotOptimize(calls);
    }
    if (calls != static_cast<std::uint64_t>(state.iterations()) + 1) {
        state.SkipWithError("the method did not run once per send");
    }
    objc_release(counter);
}
BENCHMARK(BM_CachedMessageSend);

}  // namespace
