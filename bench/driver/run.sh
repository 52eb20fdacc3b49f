#!/usr/bin/env bash
# Converts the same clips twice with the same settings: once by running the exported sh script
# (FFmpeg alone), once by the unattended run of Vidarro. Two batches: 20 clips of 5 s and
# 4 clips of 60 s (320x240). The two sides take turns, three runs each, and each side's least
# wall and least CPU time count: other work on the machine only ever adds time, so the least is
# the closest to the side's own cost. Prints wall and CPU time (user + system of the program and
# its children) and both ratios per batch. On a shared machine the conversions' own CPU time
# varies by several per cent from run to run, which hides the run's own cost; so one more turn
# per side runs FFmpeg through a wrapper that logs each conversion's CPU time, and the last line
# puts the CPU spent beside the conversions (the script's shell; the run's own work, its probes
# and its encoder list) on the same conversions: (conversions + beside) / (conversions + beside).
# Usage: bench/driver/run.sh [build dir]   (the vidarro target is built there)
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build/bench}
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIDARRO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target vidarro >/dev/null
vidarro="$(cd "$build_dir" && pwd)/src/app/vidarro"

work=$(mktemp -d "${TMPDIR:-/tmp}/vidarro-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export VIDARRO_HOME="$work/home"
mkdir -p "$VIDARRO_HOME"

# Runs a command; prints "wall cpu" in seconds. CPU is what the measuring shell's children used,
# read from the shell's own `times` (in this shell, not in a command substitution) before and after.
measure() {
    (
        cpu() { awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.3f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$1"; }
        times >"$work/times0"
        t0=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s.%N)
        times >"$work/times1"
        awk -v t0="$t0" -v t1="$t1" -v c0="$(cpu "$work/times0")" -v c1="$(cpu "$work/times1")" \
            'BEGIN { printf "%.3f %.3f\n", t1 - t0, c1 - c0 }'
    )
}

# The least of "wall cpu" pairs, each value on its own.
best() {
    printf '%s\n' "$@" | awk 'NR == 1 || $1 < w { w = $1 } NR == 1 || $2 < c { c = $2 }
        END { printf "%.3f %.3f\n", w, c }'
}

# FFmpeg behind a wrapper that appends the CPU time of every conversion (a run beginning with
# "-y") to $work/conversions.log.
real_ffmpeg=$(command -v ffmpeg)
wrapper="$work/ffmpeg"
cat >"$wrapper" <<EOF
#!/usr/bin/env bash
"$real_ffmpeg" "\$@"
rc=\$?
if [ "\$1" = "-y" ]; then
    # In this shell, not in a pipe's subshell, whose children are not FFmpeg.
    times >"$work/times.\$\$"
    awk 'NR == 2 { split(\$1, u, /[ms]/); split(\$2, s, /[ms]/); printf "%.3f\\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \\
        "$work/times.\$\$" >>"$work/conversions.log"
    rm -f "$work/times.\$\$"
fi
exit \$rc
EOF
chmod +x "$wrapper"

# "total conversions" CPU of one command run with the wrapper.
measure_beside() {
    rm -f "$work/conversions.log"
    local total
    total=$(measure "$@" | awk '{ print $2 }')
    awk -v t="$total" '{ c += $1 } END { printf "%.3f %.3f\n", t, c }' "$work/conversions.log"
}

batch() {
    local count=$1 seconds=$2
    local dir="$work/${count}x${seconds}"
    mkdir -p "$dir/clips"
    for i in $(seq -w 1 "$count"); do
        ffmpeg -hide_banner -nostdin -v error -y \
            -f lavfi -i "testsrc2=size=320x240:rate=25:duration=$seconds" \
            -f lavfi -i "sine=duration=$seconds" -c:v libx264 -preset ultrafast -c:a aac -shortest \
            "$dir/clips/clip$i.mp4"
    done
    local clips=("$dir/clips"/clip*.mp4)
    "$vidarro" -autoconvert -nogui -outdir="$dir/out" -export="$dir/convert.sh" "${clips[@]}" 2>/dev/null

    local scripts=() runs=()
    for _ in 1 2 3; do
        scripts+=("$(measure sh "$dir/convert.sh")")
        runs+=("$(measure "$vidarro" -autoconvert -nogui -outdir="$dir/out" -overwrite=overwrite "${clips[@]}")")
    done
    local script run
    script=$(best "${scripts[@]}")
    run=$(best "${runs[@]}")
    awk -v name="$count x $seconds s" -v s="$script" -v v="$run" 'BEGIN {
        split(s, a, " "); split(v, b, " ")
        printf "%s: exported script %.2f s wall, %.2f s CPU; unattended run %.2f s wall, %.2f s CPU\n",
            name, a[1], a[2], b[1], b[2]
        printf "%s: ratio (run / script) wall %.3f, CPU %.3f\n", name, b[1] / a[1], b[2] / a[2] }'

    sed "s#^ffmpeg=.*#ffmpeg='$wrapper'#" "$dir/convert.sh" >"$dir/convert-logged.sh"
    local logged_script logged_run
    logged_script=$(measure_beside sh "$dir/convert-logged.sh")
    logged_run=$(measure_beside "$vidarro" -autoconvert -nogui -ffmpeg="$wrapper" -outdir="$dir/out" \
        -overwrite=overwrite "${clips[@]}")
    awk -v name="$count x $seconds s" -v s="$logged_script" -v v="$logged_run" 'BEGIN {
        split(s, a, " "); split(v, b, " ")
        sb = a[1] - a[2]; vb = b[1] - b[2]
        printf "%s: CPU beside the conversions: script %.3f s, run %.3f s; on equal conversions (%.2f s) CPU ratio %.3f\n",
            name, sb, vb, a[2], (a[2] + vb) / (a[2] + sb) }'
}

batch 20 5
batch 4 60
