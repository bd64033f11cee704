#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (or $FUZZ_BUILD_DIR), then runs them.
#
#   scripts/fuzz.sh [SECONDS [FUZZER...]]
#                                a campaign: each fuzzer (or those named) SECONDS
#                                (default 30) on every core, going on past a finding
#   scripts/fuzz.sh --repeatable what the test command runs: the same verdict on
#                                every run of the same commit
#
# Every run starts from the seed files (fuzz/corpus/NAME/) and the inputs of
# faults found before (fuzz/regressions/NAME/); neither folder is ever written.
#
# --repeatable replays each of those inputs once, then runs the load and text
# fuzzers for a fixed number of inputs from a fixed random seed, about ten
# seconds each; the window fuzzer, whose Qt does not run the same way twice,
# only replays. libFuzzer's use of compared values (-use_cmp) is off there: they
# hold stack addresses, which differ from run to run. Exits 1 when an input fails.
#
# A campaign copies the seeds and earlier findings into build-fuzz/corpus/NAME/,
# which grows, runs each fuzzer in -fork mode on all cores (the load and text
# fuzzers side by side, then the window fuzzer), keeps every failing input in
# build-fuzz/findings/NAME/ and ends with one line for each distinct fault: its
# first message line and one input that shows it. Exits 1 when it found any.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
    echo "usage: scripts/fuzz.sh [SECONDS [FUZZER...]] | scripts/fuzz.sh --repeatable" >&2
    exit 2
}
mode=campaign
seconds=30
case "${1:-}" in
--repeatable)
    mode=repeatable
    [ $# -eq 1 ] || usage
    ;;
"") ;;
*)
    if ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -eq 0 ]; then
        usage
    fi
    seconds=$1
    ;;
esac
[ $# -eq 0 ] || shift
chosen=("$@")

# The fuzzers: name, folder of seeds and findings, longest input, memory limit,
# inputs of the repeatable run (0: it only replays).
# The text form's seeds are exports (about 12 KB) and a few edits; longer
# inputs reach no new code.
fuzzers=(
    "load_bytes_fuzzer load 2048 1536 250000"
    "text_form_fuzzer text 16384 1536 8000"
    "window_fuzzer window 1024 2048 0"
)
# A campaign runs the fuzzers named, or all.
wanted() {
    [ ${#chosen[@]} -eq 0 ] && return 0
    local name
    for name in "${chosen[@]}"; do [ "$name" = "$1" ] && return 0; done
    return 1
}
for name in "${chosen[@]}"; do
    printf '%s\n' "${fuzzers[@]}" | grep -q "^$name " || usage
done

"$root/scripts/setup.sh" clang libclang-rt-dev

source "$root/scripts/build_dir.sh"
build_dir=$fuzz_dir
jobs="$(nproc 2>/dev/null || echo 2)"
# -O1 with line tables only: the sanitizers still name file and line, and the
# build takes a quarter less time than with full optimisation and debug info.
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAVIN_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build "$build_dir" --parallel "$jobs" --target load_bytes_fuzzer text_form_fuzzer window_fuzzer

# Sanitizer reports name functions and lines when clang's llvm-symbolizer is found.
PATH="$PATH:$(dirname "$(readlink -f "$(command -v clang)")")"
export PATH
export UBSAN_OPTIONS=print_stacktrace=1

# A fixed seed of the repeatable runs.
random_seed=20270105

# The load and text fuzzers run standard-library code only: every leak is ours.
# The window fuzzer keeps leak detection on, but fontconfig (used by Qt for
# fonts) loses memory of its own whose allocations show no caller outside it;
# fuzz/lsan.supp names that library and nothing else, so a leak in the
# editor's code still fails the run. LeakSanitizer matches a suppression
# against every frame of an allocation's stack, so naming Qt's libraries there
# would hide the editor's own leaks of Qt objects as well: none is named.
# Its temporary files go to the build folder, where a crashed run leaves them.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
mkdir -p "$build_dir/tmp"
export TMPDIR="$build_dir/tmp"

# The inputs of fuzzer folder $1, seeds then earlier findings, one a line, in
# the same order everywhere.
inputs() {
    local folder
    for folder in "$root/fuzz/corpus/$1" "$root/fuzz/regressions/$1"; do
        [ -d "$folder" ] && find "$folder" -type f ! -name 'README*' | LC_ALL=C sort
    done
    return 0
}

# Replays every input of fuzzer $1 (folder $2) once, then, when $5 > 0, runs
# $5 inputs from the fixed seed; the log is findings/$1.log.
repeatable() {
    local name=$1 folder=$2 max_len=$3 rss=$4 runs=$5
    local findings="$build_dir/findings/$name" log="$build_dir/findings/$name.log" list="$build_dir/findings/$name.inputs"
    rm -rf "$findings"
    mkdir -p "$findings"
    inputs "$folder" >"$list"
    local then=""
    [ "$runs" -gt 0 ] && then=", then $runs from seed $random_seed"
    echo "== $name: $(wc -l <"$list") inputs replayed$then"
    local -a common=(-rss_limit_mb="$rss" -timeout=120 -artifact_prefix="$findings/")
    mapfile -t files <"$list"
    if ! "$build_dir/fuzz/$name" "${common[@]}" "${files[@]}" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "$name: an input fails: $(grep -a '^Running: ' "$log" | tail -n 1 | cut -c10-); the log is $log" >&2
        return 1
    fi
    [ "$runs" -gt 0 ] || return 0
    if ! "$build_dir/fuzz/$name" "${common[@]}" -max_len="$max_len" -seed="$random_seed" -runs="$runs" -use_cmp=0 \
        -seed_inputs=@<(paste -sd, "$list") -print_final_stats=1 >>"$log" 2>&1; then
        tail -n 80 "$log"
        echo "$name found a fault: the input is in $findings/, the log in $log" >&2
        return 1
    fi
    grep -a -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' "$log"
}

# The first line that says what went wrong in fuzzer output $1, with the
# numbers that differ from input to input (addresses, sizes, process ids) left out.
fault_line() {
    local line
    line=$(grep -a -m1 -E '^[a-z_]+_fuzzer: ' "$1" ||
        grep -a -m1 -E '^SUMMARY: (Address|UndefinedBehavior|Leak|Memory)Sanitizer' "$1" ||
        grep -a -m1 -E 'ERROR: |runtime error: |ALARM: |out-of-memory|deadly signal' "$1" ||
        echo "exits with status $2")
    # Our own checks: the check's words, not the value that failed it.
    if [[ "$line" =~ ^[a-z_]+_fuzzer:\ ([^:]*) ]]; then
        line=${BASH_REMATCH[1]}
    fi
    sed -E 's/==[0-9]+==//; s/0x[0-9a-f]+/0x.../g; s/[0-9]+ byte\(s\)/N byte(s)/g; s/[0-9]+ allocation\(s\)/N allocation(s)/g; s#'"$root"'/##g' <<<"$line"
}

# A campaign of fuzzer $1 (folder $2) for $seconds on $6 processes.
campaign() {
    local name=$1 folder=$2 max_len=$3 rss=$4 forks=$6
    local work="$build_dir/corpus/$folder" findings="$build_dir/findings/$name" log="$build_dir/findings/$name.log"
    rm -rf "$work" "$findings"
    mkdir -p "$work" "$findings"
    local file
    while read -r file; do cp "$file" "$work/"; done < <(inputs "$folder")
    echo "== $name: ${seconds}s on $forks processes from $(ls "$work" | wc -l) inputs"
    "$build_dir/fuzz/$name" -fork="$forks" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -max_len="$max_len" -rss_limit_mb="$rss" \
        -artifact_prefix="$findings/" -print_final_stats=1 "$work" >"$log" 2>&1 || true
    grep -a -E '^#[0-9]+: cov:' "$log" | tail -n 1 || tail -n 5 "$log"
}

# One line for each distinct fault among the inputs of findings/$1/.
summary() {
    local name=$1 findings="$build_dir/findings/$1" input out status line
    declare -A first count
    local -a order=()
    for input in "$findings"/*; do
        [ -f "$input" ] || continue
        case "$(basename "$input")" in
        timeout-*) line="timeout: an input takes more than 10 seconds" ;;
        oom-*) line="out of memory: an input takes more than the memory limit" ;;
        *)
            out="$build_dir/findings/replay.out"
            status=0
            timeout 120 "$build_dir/fuzz/$name" "$input" >"$out" 2>&1 || status=$?
            if [ "$status" -eq 0 ]; then
                line="passes when replayed on its own"
            else
                line=$(fault_line "$out" "$status")
            fi
            ;;
        esac
        if [ -z "${count[$line]:-}" ]; then
            order+=("$line")
            first[$line]=$input
            count[$line]=0
        fi
        count[$line]=$((count[$line] + 1))
    done
    rm -f "$build_dir/findings/replay.out"
    for line in "${order[@]}"; do
        echo "$name: $line (${count[$line]} input(s), e.g. ${first[$line]#"$root/"})"
    done
    [ ${#order[@]} -eq 0 ]
}

status=0
mkdir -p "$build_dir/findings"
if [ "$mode" = repeatable ]; then
    # The load and text fuzzers side by side, one core each; their reports follow in order.
    pids=()
    for row in "${fuzzers[@]:0:2}"; do
        read -r -a f <<<"$row"
        repeatable "${f[@]}" >"$build_dir/findings/${f[0]}.report" 2>&1 &
        pids+=($!)
    done
    for i in 0 1; do
        wait "${pids[$i]}" || status=1
        read -r -a f <<<"${fuzzers[$i]}"
        cat "$build_dir/findings/${f[0]}.report"
    done
    read -r -a f <<<"${fuzzers[2]}"
    repeatable "${f[@]}" || status=1
    exit $status
fi

# The load and text fuzzers side by side, on half the cores each (all of them
# when only one runs), then the window fuzzer on every core.
side=()
for row in "${fuzzers[@]:0:2}"; do
    read -r -a f <<<"$row"
    wanted "${f[0]}" && side+=("$row")
done
forks=$jobs
[ ${#side[@]} -eq 2 ] && forks=$(((jobs + 1) / 2))
pids=()
for row in "${side[@]}"; do
    read -r -a f <<<"$row"
    campaign "${f[@]}" "$forks" >"$build_dir/findings/${f[0]}.report" 2>&1 &
    pids+=($!)
done
for i in "${!side[@]}"; do
    wait "${pids[$i]}" || true
    read -r -a f <<<"${side[$i]}"
    cat "$build_dir/findings/${f[0]}.report"
done
read -r -a f <<<"${fuzzers[2]}"
if wanted "${f[0]}"; then
    campaign "${f[@]}" "$jobs"
fi

echo "== Findings"
for row in "${fuzzers[@]}"; do
    read -r -a f <<<"$row"
    if wanted "${f[0]}"; then
        summary "${f[0]}" || status=1
    fi
done
[ $status -eq 0 ] && echo "none"
exit $status
