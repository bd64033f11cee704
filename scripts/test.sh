#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/build_dir.sh"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 --parallel "$(nproc 2>/dev/null || echo 2)"
