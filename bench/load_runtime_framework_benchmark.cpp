// The launcher's call as main makes it, once the framework is loaded and its bundle
// known: everything after the first iteration is a repeat call.
#include <benchmark/benchmark.h>

#include "load_and_release.h"

namespace {

void BM_LoadRuntimeFramework(benchmark::State &state) {
    for (auto _ : state) {
        if (!loadAndReleaseRuntime()) {
            state.SkipWithError(
                "no runtime instance; is Frameworks/GameRuntime.framework beside the benchmark?");
            break;
        }
    }
}
BENCHMARK(BM_LoadRuntimeFramework);

}  // namespace
