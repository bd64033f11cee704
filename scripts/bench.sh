#!/usr/bin/env bash
# Measures the editor against an empty Qt window of its size, offscreen, and a
# command-line call against the smallest C++ program:
#   1. PAIRS rounds (default 15), run in turn: the empty window shown and
#      closed, `travin-config --report FILE`, and the editor's window with
#      FILE shown until its first frame and closed (bench/editor_window), each
#      as a whole process; the medians of the rounds' ratios to the empty
#      window, of wall time and of peak memory.
#   1b. The editor's window with FILE against its own visible widgets built
#      the plainest way (bench/plain_window, generated from the editor's
#      widget tree at build time), instructions to the first frame under
#      callgrind, offscreen and on an X server (Xvfb, when xvfb-run is
#      there); goal: 1.10x at most.
#   2. CALLS rounds (default 200), each a call of the smallest C++ program
#      (bench/minimal_program), `travin-config --version` and
#      `travin-config --check FILE`, side by side; the medians of the calls and
#      of the rounds' ratios to the smallest program (goal: 2x at most). Then
#      `cat` and `travin-config --check` of 2,000 files, 15 rounds (goal: 3x),
#      and the same for `travin-config --lint`; `travin-config --set` of 200
#      files in one call against a call for each, 5 rounds (goal: 0.5x); the
#      cost a file of one `--set` call over the 10,000 files of a folder
#      against one over the 100 files of another, medians of 5 rounds (goal:
#      1.3x); `travin-config --get` of 20 keys over those 10,000 files against
#      `--lint` of them, 5 rounds (goal: 2x).
#   3. The editor's actions in process (Google Benchmark).
#   4. Memory over CYCLES cycles (default 10000) of load, every source, a
#      language switch and the report page; exits 1 when it grows.
# Exits 1 when a goal is missed.
# Usage: scripts/bench.sh [PAIRS] [CYCLES] [CALLS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pairs=${1:-15}
cycles=${2:-10000}
calls=${3:-200}
status=0

"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target travin-config travin-config-editor travin_bench empty_window editor_window plain_window minimal_program call_cost \
    >/dev/null
source "$root/scripts/build_dir.sh"

export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR="$(mktemp -d)"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

editor="$build_dir/travin-config"
empty="$build_dir/bench/empty_window"
window="$build_dir/bench/editor_window"
plain="$build_dir/bench/plain_window"
bench="$build_dir/bench/travin_bench"
minimal="$build_dir/bench/minimal_program"
cost="$build_dir/bench/call_cost"
"$editor" --lang en --write-defaults "$work/config.tvc"

# Runs a command once; prints its wall time in ms and its peak memory in KiB.
measure() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 )) $(tail -n 1 "$work/rss")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

"$empty" >/dev/null 2>&1; "$editor" --report "$work/config.tvc" >/dev/null 2>&1 # warm the file cache
"$window" "$work/config.tvc" >/dev/null 2>&1
: >"$work/pairs"
for ((i = 1; i <= pairs; ++i)); do
    read -r et em < <(measure "$empty")
    read -r rt rm < <(measure "$editor" --report "$work/config.tvc")
    read -r wt wm < <(measure "$window" "$work/config.tvc")
    echo "$et $em $rt $rm $wt $wm" >>"$work/pairs"
done

col() { awk -v c="$1" '{ print $c }' "$work/pairs" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$work/pairs" | median; }
echo "$(nproc) cores, $(date +%F), $pairs pairs, medians:"
awk -v t="$(col 1)" -v m="$(col 2)" 'BEGIN { printf "  empty window           %7.1f ms %6.1f MiB\n", t / 1000, m / 1024 }'
awk -v t="$(col 3)" -v m="$(col 4)" 'BEGIN { printf "  travin-config --report %7.1f ms %6.1f MiB\n", t / 1000, m / 1024 }'
printf '    ratio: wall time %.2fx, peak memory %.2fx (goal 1.5x)\n' "$(ratio 3 1)" "$(ratio 4 2)"
awk -v t="$(col 5)" -v m="$(col 6)" 'BEGIN { printf "  editor window + FILE   %7.1f ms %6.1f MiB\n", t / 1000, m / 1024 }'
printf '    ratio: wall time %.2fx, peak memory %.2fx (goal 1.5x)\n' "$(ratio 5 1)" "$(ratio 6 2)"

echo
echo "first frame, instructions (callgrind): the editor's window + FILE against its widgets built plainly:"
# Instructions of a whole run of a window program on the platform `run` starts.
instructions() {
    "${run[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>"$work/err" \
        || { cat "$work/err" >&2; exit 1; }
    awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out"
}
for platform in offscreen xcb; do
    run=(env QT_QPA_PLATFORM=offscreen)
    if [ "$platform" = xcb ]; then
        command -v xvfb-run >/dev/null || { echo "  xcb: no xvfb-run"; continue; }
        run=(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb)
    fi
    e=$(instructions "$window" "$work/config.tvc")
    p=$(instructions "$plain")
    awk -v n="$platform" -v e="$e" -v p="$p" 'BEGIN {
        printf "  %-9s editor %6.1f M, plain %6.1f M: %.2fx (goal 1.10x)\n", n, e / 1e6, p / 1e6, e / p
        exit !(e <= 1.1 * p) }' || status=1
done

echo
echo "call cost, $calls rounds side by side, medians of the calls and of the ratios:"
"$cost" --at-most 2 "$calls" "$minimal" -- "$editor" --version -- "$editor" --check "$work/config.tvc" || status=1
mkdir "$work/sites"
for ((i = 1000; i < 3000; ++i)); do cp "$work/config.tvc" "$work/sites/site$i.tvc"; done
sites=("$work"/sites/*.tvc)
echo "2,000 files, 15 rounds side by side:"
if "$editor" --check "${sites[0]}" "${sites[1]}" 2>/dev/null; then
    "$cost" --at-most 3 15 /bin/cat "${sites[@]}" -- "$editor" --check "${sites[@]}" || status=1
else
    echo "  (this build's --check takes one file)"
fi
echo "2,000 files, --lint, 15 rounds side by side:"
"$cost" --at-most 3 15 /bin/cat "${sites[@]}" -- "$editor" --lint "${sites[@]}" || status=1
echo "--set of 200 files, 5 rounds side by side: a call for each, then one call:"
printf '%s\n' "${sites[@]:0:200}" >"$work/set-files"
"$cost" --at-most 0.5 --files "$work/set-files" 5 "$editor" --set displayBrightness=bright {} \
    -- "$editor" --set displayBrightness=bright {}... || status=1
echo "--set of the 100 files of a folder and of the 10,000 files of another, one call each, 5 rounds:"
mkdir "$work/set-100" "$work/set-10000"
for ((i = 0; i < 100; ++i)); do cp "$work/config.tvc" "$work/set-100/site$i.tvc"; done
for ((i = 0; i < 10000; ++i)); do cp "$work/config.tvc" "$work/set-10000/site$i.tvc"; done
: >"$work/scale"
for ((i = 1; i <= 5; ++i)); do
    read -r small _ < <(measure "$editor" --set displayBrightness=bright "$work"/set-100/*.tvc)
    read -r large _ < <(measure "$editor" --set displayBrightness=bright "$work"/set-10000/*.tvc)
    echo "$((small / 100)) $((large / 10000))" >>"$work/scale"
done
small=$(awk '{ print $1 }' "$work/scale" | median)
large=$(awk '{ print $2 }' "$work/scale" | median)
awk -v s="$small" -v l="$large" 'BEGIN {
    r = l / s; printf "  a file of 100 %.1f us, of 10,000 %.1f us: %.2fx (goal 1.3x)\n", s, l, r; exit !(r <= 1.3) }' || status=1
echo "--get of 20 keys over the 10,000 files against --lint of them, 5 rounds side by side:"
mapfile -t keys < <("$editor" --keys | awk '{ k[NR] = $0 } END { for (i = 0; i < 20; ++i) print k[1 + int(i * NR / 20)] }')
gets=()
for key in "${keys[@]}"; do gets+=(--get "$key"); done
"$cost" --at-most 2 5 "$editor" --lint "$work"/set-10000/*.tvc -- "$editor" "${gets[@]}" "$work"/set-10000/*.tvc || status=1

echo
"$bench" --benchmark_min_time=0.5
echo
"$bench" --cycles "$cycles" || status=1
exit "$status"
