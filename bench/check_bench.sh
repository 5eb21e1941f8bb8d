#!/usr/bin/env bash
# --check over histories of 10,000 and 100,000 generated games: warm (the file in the page
# cache, median of hyperfine's runs) and cold (the file's pages dropped from the cache before
# each run, median of COLD_RUNS), with the peak memory of a run, which stays flat as the
# history grows since the kept files are read row by row. --version is the floor.
#   bench/check_bench.sh [build folder]   (default build/release; one with the benchmarks)
set -euo pipefail
build=${1:-build/release}
runs=${COLD_RUNS:-5}
bench=$build/bench/bench_history
stats=$build/src/app/tolvan-stats
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-check-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Drops a file's pages from the page cache, as after a restart (no root needed).
drop() { python3 -c 'import os, sys
fd = os.open(sys.argv[1], os.O_RDONLY)
os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
os.close(fd)' "$1"; }

for n in 10000 100000; do
    "$bench" --make-history="$work/h$n.sqlite" --count=$n
done
ls -l "$work"/h*.sqlite | awk '{ printf "%s: %.0f MB\n", $NF, $5 / 1e6 }' | sed "s|$work/||"

echo "== warm (median of 10 runs)"
hyperfine -N --warmup 2 --runs 10 --style none --export-json "$work/times.json" \
    "$stats --version" \
    "$stats --check --history $work/h10000.sqlite" \
    "$stats --check --history $work/h100000.sqlite" >/dev/null 2>&1
jq -r '.results[] | "\(.median * 1000 | . * 10 | round / 10) ms  \(.command)"' "$work/times.json" |
    sed "s|$work/||"

echo "== cold (median of $runs runs) and peak memory"
for n in 10000 100000; do
    : >"$work/times"
    : >"$work/rss"
    for _ in $(seq "$runs"); do
        drop "$work/h$n.sqlite"
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$work/rss1" "$stats" --check --history "$work/h$n.sqlite" >/dev/null
        echo $(($(date +%s%N) - start)) >>"$work/times"
        cat "$work/rss1" >>"$work/rss"
    done
    awk -v n=$n -v ns="$(median <"$work/times")" -v kb="$(median <"$work/rss")" \
        'BEGIN { printf "%6d games: %7.0f ms cold, peak RSS %.1f MB\n", n, ns / 1e6, kb / 1024 }'
done
