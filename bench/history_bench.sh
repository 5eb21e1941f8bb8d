#!/usr/bin/env bash
# The history from the command line: --import of 1,000 and 10,000 generated game files (time,
# files per second, peak memory), then --players and --games over histories of 10,000 and
# 100,000 games beside the program's own start-up (--version), timed with hyperfine.
#   bench/history_bench.sh [build folder]   (default build/release; one with the benchmarks)
set -euo pipefail
build=${1:-build/release}
bench=$build/bench/bench_history
stats=$build/src/app/tolvan-stats
viewer=$build/src/app/tolvan-viewer
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-history-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== --import (files per second and peak resident memory)"
for n in 1000 10000; do
    "$bench" --write-games="$work/g$n" --count=$n
    cat "$work/g$n"/* >/dev/null  # into the page cache
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/rss$n" "$stats" --import "$work/g$n" --history "$work/i$n.sqlite" >/dev/null
    ns=$(($(date +%s%N) - start))
    awk -v n=$n -v ns=$ns -v kb="$(cat "$work/rss$n")" \
        'BEGIN { printf "%6d files: %7.0f ms, %6.0f files/s, peak RSS %.1f MB\n", n, ns / 1e6, n / (ns / 1e9), kb / 1024 }'
done
rm -rf "$work"/g*

echo "== --players and --games beside start-up"
for n in 10000 100000; do
    "$bench" --make-history="$work/h$n.sqlite" --count=$n
done
hyperfine -N --warmup 3 --runs 20 --style basic \
    "$stats --version" "$viewer --version" \
    "$stats --players --history $work/h10000.sqlite" \
    "$stats --players --history $work/h100000.sqlite" \
    "$stats --games --history $work/h10000.sqlite" \
    "$stats --games --history $work/h100000.sqlite" \
    "$viewer --players --history $work/h100000.sqlite" 2>&1 | grep -E '^(Benchmark|  Time)'
echo "rows printed by --games: $("$stats" --games --history "$work/h100000.sqlite" | wc -l)," \
    "by --players: $("$stats" --players --history "$work/h100000.sqlite" | wc -l)"
