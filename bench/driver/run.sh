#!/usr/bin/env bash
# Converts 20 five-second clips twice with the same settings: once by running the exported sh
# script (FFmpeg alone), once by the unattended run of Vidarro; prints both times and the ratio.
# Usage: bench/driver/run.sh [build dir]   (the vidarro target is built there)
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build/bench}
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIDARRO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target vidarro >/dev/null
vidarro="$build_dir/src/app/vidarro"

work=$(mktemp -d "${TMPDIR:-/tmp}/vidarro-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export VIDARRO_HOME="$work/home"
mkdir -p "$VIDARRO_HOME" "$work/clips"
for i in $(seq -w 1 20); do
    ffmpeg -hide_banner -nostdin -v error -y -f lavfi -i "testsrc2=size=320x240:rate=25:duration=5" \
        -f lavfi -i "sine=duration=5" -c:v libx264 -preset ultrafast -c:a aac -shortest "$work/clips/clip$i.mp4"
done
clips=("$work/clips"/clip*.mp4)

"$vidarro" -autoconvert -nogui -outdir="$work/script-out" -export="$work/convert.sh" "${clips[@]}" 2>/dev/null

now() { date +%s.%N; }
t0=$(now)
sh "$work/convert.sh" >/dev/null 2>&1
t1=$(now)
"$vidarro" -autoconvert -nogui -outdir="$work/script-out" -overwrite=overwrite "${clips[@]}" >/dev/null 2>&1
t2=$(now)

awk -v t0="$t0" -v t1="$t1" -v t2="$t2" 'BEGIN {
    s = t1 - t0; v = t2 - t1
    printf "exported script: %.2f s\nunattended run:  %.2f s\nratio (run / script): %.2f\n", s, v, v / s }'
