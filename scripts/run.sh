#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the editor: scripts/run.sh [FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/build_dir.sh"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target travin-config travin-config-editor
exec "$build_dir/travin-config" "$@"
