#!/usr/bin/env bash
# Converts 20 clips of 5 s from the main window (offscreen) and through the unattended run of the
# same build, and prints the wall-time ratio and the longest stall of the window's event loop.
# Usage: bench/gui/convert_window.sh [build dir] [clips] [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build/bench}
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIDARRO_BUILD_TESTS=OFF >/dev/null
fi
cmake -S . -B "$build_dir" -DVIDARRO_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" --target vidarro bench_convert_window >/dev/null
"$build_dir/bench/bench_convert_window" "$(cd "$build_dir" && pwd)/src/app/vidarro" "${2:-20}" "${3:-5}"
