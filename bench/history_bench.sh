#!/usr/bin/env bash
# The history from the command line: --import of 1,000 and 10,000 generated game files (time,
# files per second, peak memory), then --players and --games over histories of 10,000 and
# 100,000 games beside the program's own start-up (--version), timed with hyperfine. Each
# figure is the median of several runs (RUNS, default 5, for the imports), as a shared machine
# is seldom quiet for long.
#   bench/history_bench.sh [build folder]   (default build/release; one with the benchmarks)
set -euo pipefail
build=${1:-build/release}
runs=${RUNS:-5}
bench=$build/bench/bench_history
stats=$build/src/app/tolvan-stats
viewer=$build/src/app/tolvan-viewer
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-history-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== --import into a new history (median of $runs runs; files per second, peak memory)"
for n in 1000 10000; do
    "$bench" --write-games="$work/g$n" --count=$n
    cat "$work/g$n"/* >/dev/null  # into the page cache
    : >"$work/times"
    : >"$work/rss"
    for _ in $(seq "$runs"); do
        rm -f "$work/i$n.sqlite" "$work/i$n.sqlite-wal" "$work/i$n.sqlite-shm"
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$work/rss1" "$stats" --import "$work/g$n" --history "$work/i$n.sqlite" >/dev/null
        echo $(($(date +%s%N) - start)) >>"$work/times"
        cat "$work/rss1" >>"$work/rss"
    done
    awk -v n=$n -v ns="$(median <"$work/times")" -v kb="$(median <"$work/rss")" \
        'BEGIN { printf "%6d files: %7.0f ms, %6.0f files/s, peak RSS %.1f MB\n", n, ns / 1e6, n / (ns / 1e9), kb / 1024 }'
done
rm -rf "$work"/g*

echo "== --players and --games beside start-up (median of 20 runs)"
for n in 10000 100000; do
    "$bench" --make-history="$work/h$n.sqlite" --count=$n
done
hyperfine -N --warmup 3 --runs 20 --style none --export-json "$work/times.json" \
    "$stats --version" "$viewer --version" \
    "$stats --players --history $work/h10000.sqlite" \
    "$stats --players --history $work/h100000.sqlite" \
    "$stats --games --history $work/h10000.sqlite" \
    "$stats --games --history $work/h100000.sqlite" \
    "$viewer --players --history $work/h100000.sqlite" >/dev/null 2>&1
jq -r '.results[] | "\(.median * 1000 | . * 10 | round / 10) ms  \(.command)"' "$work/times.json" |
    sed "s|$work/||"
echo "rows printed by --games: $("$stats" --games --history "$work/h100000.sqlite" | wc -l)," \
    "by --players: $("$stats" --players --history "$work/h100000.sqlite" | wc -l)"
