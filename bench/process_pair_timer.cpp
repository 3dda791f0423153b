// Times two programs in alternation, A, B, A, B..., so that whatever drifts on the
// machine meets both alike, after untimed warm-up pairs. Prints the median wall time
// of each and the median of the pairwise ratios A/B, one "name value" line each.
//
//   process_pair_timer WARM_UP_PAIRS TIMED_PAIRS PROGRAM_A PROGRAM_B
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "timed_spawn.h"

namespace {

double median(std::vector<double> values) {
    if (values.empty()) throw std::invalid_argument("the median of no values");
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0) return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

double microseconds(const std::string &program) {
    return std::chrono::duration<double, std::micro>(timedRun(program)).count();
}

int pairCount(std::string_view text) {
    int count = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc{} || end != text.data() + text.size() || count < 0) {
        throw std::invalid_argument("not a pair count: \"" + std::string(text) + "\"");
    }
    return count;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc != 5) {
        std::fputs("usage: process_pair_timer WARM_UP_PAIRS TIMED_PAIRS PROGRAM_A PROGRAM_B\n", stderr);
        return 2;
    }
    try {
        const int warmUpPairs = pairCount(argv[1]);
        const int timedPairs = pairCount(argv[2]);
        if (timedPairs == 0) throw std::invalid_argument("at least one timed pair is needed");
        const std::string programA = argv[3];
        const std::string programB = argv[4];

        for (int i = 0; i < warmUpPairs; ++i) {
            timedRun(programA);
            timedRun(programB);
        }
        std::vector<double> timesA, timesB, ratios;
        for (int i = 0; i < timedPairs; ++i) {
            timesA.push_back(microseconds(programA));
            timesB.push_back(microseconds(programB));
            ratios.push_back(timesA.back() / timesB.back());
        }
        std::printf("pairs %d\na_median_us %.1f\nb_median_us %.1f\nratio_median %.4f\n", timedPairs,
                    median(timesA), median(timesB), median(ratios));
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "process_pair_timer: %s\n", error.what());
        return 1;
    }
}
