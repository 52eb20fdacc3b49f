#!/bin/sh
# Builds the media fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) in its own build
# folder and runs it for a bounded time: run.sh [seconds, default 60] [build dir]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
build=${2:-"$here/../../build/fuzz-media"}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_media
corpus="$build/corpus"
mkdir -p "$corpus"
cp "$here"/seeds/* "$corpus"/ 2>/dev/null || true
cd "$build"
exec ./fuzz_media -max_total_time="$seconds" -max_len=8192 -timeout=10 -print_final_stats=1 "$corpus"
