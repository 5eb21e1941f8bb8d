#!/usr/bin/env bash
# Start-up of the viewer beside a bare Qt window and a window with one label (the floor for any
# window with text), without a history and with a history of 10,000 games, each run from
# launch to the first table on screen, under a virtual display: the median of 60 runs of each
# in one hyperfine run, and its ratio to the bare window's.
#   bench/startup_history.sh [build folder]   (default build/release; built with TOLVAN_BENCH)
# With IN_TURN=1 the four are timed in turn instead, 60 rounds (bench/startup_interleaved.py).
set -euo pipefail
build=${1:-build/release}
runs=${RUNS:-60}
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/bench_history" --make-history="$work/history.sqlite" --count=10000 >/dev/null
echo "history of $("$build/src/app/tolvan-stats" --games --history "$work/history.sqlite" |
    tail -n +2 | wc -l) games, $(du -h "$work/history.sqlite" | cut -f1)"
commands=(
    "$build/bench/startup_viewer --bare"
    "$build/bench/startup_viewer --label"
    "$build/bench/startup_viewer"
    "$build/bench/startup_viewer --history $work/history.sqlite"
)
display=(xvfb-run -a -s '-screen 0 1280x800x24')
if [ -n "${IN_TURN:-}" ]; then
    # On a machine whose load drifts, each command's series in turn favours none of them.
    "${display[@]}" "$(dirname "$0")/startup_interleaved.py" "$runs" 5 "${commands[@]}" |
        sed "s|$work|...|"
else
    "${display[@]}" hyperfine -N --warmup 5 --runs "$runs" --style none \
        --export-json "$work/times.json" "${commands[@]}" >/dev/null
    "$(dirname "$0")/startup_ratios.py" "$work/times.json"
fi
