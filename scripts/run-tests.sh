#!/usr/bin/env bash
# Runs every test of a build folder with Qt's offscreen platform and private
# runtime, config and data folders, so that tests never touch the user's own;
# then the journeys (tests/journeys/), which drive the real program on X
# servers of their own. JOURNEYS=0 leaves the journeys out.
set -euo pipefail
build_dir=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/runtime" "$scratch/config" "$scratch/data" "$scratch/home"
chmod 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data"
export HOME="$scratch/home"
export QT_QPA_PLATFORM=offscreen
cd "$build_dir"
status=0
ctest --output-on-failure -j "$(nproc)" --timeout 600 || status=$?
if [ "${JOURNEYS:-1}" != 0 ]; then
    "$root/tests/journeys/run.sh" . || status=$?
fi
exit "$status"
