#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/build_dir.sh"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 --parallel "$jobs"

# The fuzzers in the clang build with the sanitizers: every seed and earlier
# finding replayed, then a fixed number of inputs from a fixed seed, so that
# the same commit gives the same verdict on every run.
"$root/scripts/fuzz.sh" --repeatable

# The whole suite again in that build, under AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails the run. fuzz/lsan.supp names
# only fontconfig, which keeps memory of its own until exit.
cmake --build "$fuzz_dir" --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$fuzz_dir" --output-on-failure --timeout 600 --parallel "$jobs"
