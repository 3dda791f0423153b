#!/usr/bin/env bash
# What the launcher adds to starting the application: GameApp against a baseline that
# maps the same libraries and returns from main at once (wall time, in alternation),
# the launcher's instructions under callgrind, and in-process figures. Builds the
# default preset into build/ and prints one table; the callgrind profiles stay in
# build/bench/callgrind for callgrind_annotate.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"

timed_pairs=1000
warm_up_pairs=50

{
  scripts/install-deps.sh
  cmake --preset default
  cmake --build --preset default --target GameApp Baseline process_pair_timer second_call_instructions launcher_benchmark
} >&2

app=build/GameApp.app/GameApp
baseline=build/bench/Baseline.app/Baseline
second_call=build/bench/LauncherBench.app/second_call_instructions
in_process=build/bench/LauncherBench.app/launcher_benchmark
profiles=build/bench/callgrind

fail() {
  echo "bench.sh: $*" >&2
  exit 1
}

# The comparison means something only while the baseline asks for the same libraries
# in the same order and the loader finds the very same files for both.
dynamic_entries() { readelf -d "$1" | grep -E '\((NEEDED|RUNPATH)\)' | sed 's/^ *0x[0-9a-f]* *//'; }
mapped_files() { LD_TRACE_LOADED_OBJECTS=1 "$1" | awk '$2 == "=>" { print $3 }' | xargs -r realpath; }
[ "$(dynamic_entries "$app")" = "$(dynamic_entries "$baseline")" ] ||
  fail "$baseline no longer has the NEEDED and RUNPATH entries of $app; see bench/CMakeLists.txt"
[ "$(mapped_files "$app")" = "$(mapped_files "$baseline")" ] ||
  fail "$baseline and $app map different library files"

# 1. Whole process, paired.
echo "timing $timed_pairs pairs of process starts..." >&2
pairs="$(build/bench/process_pair_timer "$warm_up_pairs" "$timed_pairs" "$app" "$baseline")"
figure() { awk -v name="$1" '$1 == name { print $2 }'; }
app_us="$(figure a_median_us <<<"$pairs")"
baseline_us="$(figure b_median_us <<<"$pairs")"
ratio="$(figure ratio_median <<<"$pairs")"

# 2. Instructions, counted by callgrind.
echo "counting instructions under callgrind..." >&2
rm -rf "$profiles" && mkdir -p "$profiles"
callgrind() {
  local name="$1"
  shift
  valgrind --tool=callgrind --log-file="$profiles/$name.log" --callgrind-out-file="$profiles/$name.out" "$@" >/dev/null ||
    fail "callgrind run '$name' failed; see $profiles/$name.log"
}
instructions() {
  [ -f "$1" ] || fail "no profile $1"
  awk '/^summary:/ { print $2 }' "$1"
}
callgrind app "$app"
callgrind baseline "$baseline"
# Collected only inside main, and dumped (to launcher.out.1) just before the sample's
# main loop starts: from entering main to the hand-over, and nothing of the main loop.
callgrind launcher --collect-atstart=no --toggle-collect=main --dump-before='*runUIApplicationMain*' "$app"
callgrind second_call --collect-atstart=no "$second_call"
app_instructions="$(instructions "$profiles/app.out")"
baseline_instructions="$(instructions "$profiles/baseline.out")"
launcher_instructions="$(instructions "$profiles/launcher.out.1")"
second_call_instructions="$(instructions "$profiles/second_call.out")"
percent_of_app() { awk -v part="$1" -v whole="$app_instructions" 'BEGIN { printf "%.2f %%", 100 * part / whole }'; }

# 3. In process.
echo "running the in-process benchmarks..." >&2
benchmarks="$("$in_process" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)"
median_ns() {
  local value
  value="$(awk -F, -v name="\"$1_median\"" '$1 == name && $9 != "true" { printf "%.1f", $3 }' <<<"$benchmarks")"
  [ -n "$value" ] || fail "$1 gave no median; run $in_process to see why"
  echo "$value"
}
load_ns="$(median_ns BM_LoadRuntimeFramework)"
send_ns="$(median_ns BM_CachedMessageSend)"

verdict() { awk -v value="$1" -v limit="$2" "BEGIN { print (value $3 limit) ? \"met\" : \"missed\" }"; }
ratio_verdict="$(verdict "$ratio" 1.02 '<=')"
share_verdict="$(verdict "$((100 * launcher_instructions))" "$((5 * app_instructions))" '<')"

cat <<EOF

Machine: $(nproc) × $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), Linux $(uname -r), load average $(cut -d' ' -f1-3 /proc/loadavg), $(date -u +%F)

| figure | value | goal |
|---|---|---|
| GameApp process, median wall time | $app_us µs | |
| Baseline process, median wall time | $baseline_us µs | |
| GameApp / Baseline, median of $timed_pairs pair ratios | $ratio | ≤ 1.02: $ratio_verdict |
| process instructions, GameApp / Baseline | $app_instructions / $baseline_instructions | |
| launcher, main to hand-over | $launcher_instructions instructions, $(percent_of_app "$launcher_instructions") of GameApp's | < 5 %: $share_verdict |
| launcher, second loadRuntimeFramework call | $second_call_instructions instructions, $(percent_of_app "$second_call_instructions") of GameApp's | |
| in process: loadRuntimeFramework + release, in a pool | $load_ns ns | |
| in process: cached objc_msgSend | $send_ns ns | |

Where the launcher's instructions go: callgrind_annotate --inclusive=yes $profiles/launcher.out.1
EOF
