#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR); extra arguments go to the build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/build_dir.sh"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "$(nproc 2>/dev/null || echo 2)" "$@"
