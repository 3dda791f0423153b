#!/usr/bin/env bash
# Builds and runs every test suite, installing what a fresh Debian machine lacks:
# the native build (which also runs the application under valgrind), the sanitizer
# build, and the 64-bit Arm build under qemu-user. Name presets to run only those,
# e.g. ./test.sh default
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default sanitize aarch64)
for preset in "${presets[@]}"; do
  echo "=== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
