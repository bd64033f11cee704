#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (or $FUZZ_BUILD_DIR), then runs
# each for SECONDS (default 30): scripts/fuzz.sh [SECONDS]
#
# Each fuzzer starts from a fresh copy of its seed corpus (fuzz/corpus/load,
# fuzz/corpus/text, fuzz/corpus/window) in the build folder; fuzz/corpus itself is never written.
# Exits 1 when a fuzzer finds a fault (a crash, a sanitizer report, a failed
# check, a leak, a timeout or too much memory); the input that shows it is
# left in build-fuzz/findings/NAME/, the whole log in build-fuzz/findings/NAME.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

seconds=${1:-30}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi

"$root/scripts/setup.sh" clang libclang-rt-dev

source "$root/scripts/build_dir.sh"
build_dir=$fuzz_dir
# -O1 with line tables only: the sanitizers still name file and line, and the
# build takes a quarter less time than with full optimisation and debug info.
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAVIN_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc 2>/dev/null || echo 2)" --target load_bytes_fuzzer text_form_fuzzer window_fuzzer

# Sanitizer reports name functions and lines when clang's llvm-symbolizer is found.
PATH="$PATH:$(dirname "$(readlink -f "$(command -v clang)")")"
export PATH
export UBSAN_OPTIONS=print_stacktrace=1

# Runs fuzzer $1 on a copy of seed corpus $2 with the libFuzzer options that follow.
status=0
run() {
    local name=$1 seeds=$2
    shift 2
    local work="$build_dir/corpus/$seeds" findings="$build_dir/findings/$name" log="$build_dir/findings/$name.log"
    rm -rf "$work"
    mkdir -p "$work" "$findings"
    cp "$root/fuzz/corpus/$seeds/"* "$work/"
    echo "== $name: ${seconds}s on $(ls "$work" | wc -l) seeds"
    if "$build_dir/fuzz/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$@" "$work" >"$log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 5 "$log"
    else
        tail -n 80 "$log"
        echo "$name found a fault: the input is in $findings/, the log in $log" >&2
        return 1
    fi
}

# The load fuzzer runs standard-library code only: every leak is ours.
# It and the text form's fuzzer run side by side, one core each; their
# reports follow in order.
mkdir -p "$build_dir/findings"
ASAN_OPTIONS=detect_leaks=1 \
    run load_bytes_fuzzer load -max_len=2048 -rss_limit_mb=1536 >"$build_dir/findings/load.report" 2>&1 &
load_fuzzer=$!

# The text form's fuzzer, too, runs standard-library code only. Its seeds are
# exports (about 12 KB) and a few edits; longer inputs reach no new code.
ASAN_OPTIONS=detect_leaks=1 \
    run text_form_fuzzer text -max_len=16384 -rss_limit_mb=1536 >"$build_dir/findings/text.report" 2>&1 &
text_fuzzer=$!
wait $load_fuzzer || status=1
cat "$build_dir/findings/load.report"
wait $text_fuzzer || status=1
cat "$build_dir/findings/text.report"

# The window fuzzer keeps leak detection on, but fontconfig (used by Qt for
# fonts) loses memory of its own whose allocations show no caller outside it;
# fuzz/lsan.supp names that library and nothing else, so a leak in the
# editor's code still fails the run. LeakSanitizer matches a suppression
# against every frame of an allocation's stack, so naming Qt's libraries there
# would hide the editor's own leaks of Qt objects as well: none is named.
# Its temporary files go to the build folder, where a crashed run leaves them.
mkdir -p "$build_dir/tmp"
TMPDIR="$build_dir/tmp" ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" \
    run window_fuzzer window -max_len=1024 -rss_limit_mb=2048 || status=1

exit $status
