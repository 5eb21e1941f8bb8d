#!/usr/bin/env bash
# The history from the command line: --import of 1,000 and 10,000 generated game files (time,
# files per second, peak memory), then --players and --games over histories of 10,000 and
# 100,000 games beside the program's own start-up (--version), timed with hyperfine, each as
# a ratio to tolvan-stats --version of the same run. Warm, with the history in the page cache;
# then cold, its file dropped from the page cache before every run (dd iflag=nocache, which
# needs no root and leaves the programs' own files cached). Each figure is the median of
# several runs (RUNS, default 5, for the imports), as a shared machine is seldom quiet for long.
# The reading modes' goal: --players and --games over 100,000 games within 5x --version, warm.
#   bench/history_bench.sh [build folder]   (default build/release; one with the benchmarks)
#   IMPORTS=0 leaves the imports out.
set -euo pipefail
build=${1:-build/release}
runs=${RUNS:-5}
bench=$build/bench/bench_history
stats=$build/src/app/tolvan-stats
viewer=$build/src/app/tolvan-viewer
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-history-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Each command's median, in ms, and its ratio to the first command's.
ratios() {
    jq -r '.results[0].median as $base | .results[] |
        "\(.median * 1000 | . * 10 | round / 10) ms  \(.median / $base | . * 10 | round / 10)x  \(.command)"' "$1" |
        sed "s|$work/||"
}

[ "${IMPORTS:-1}" = 0 ] || {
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
}

echo "== --players and --games beside start-up, warm (median of 20 runs; ratio to the first)"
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
ratios "$work/times.json"
echo "rows printed by --games: $("$stats" --games --history "$work/h100000.sqlite" | wc -l)," \
    "by --players: $("$stats" --players --history "$work/h100000.sqlite" | wc -l)"

echo "== the same over 100,000 games, cold: the history dropped from the page cache before each run"
h="$work/h100000.sqlite"
hyperfine -N --runs 10 --style none --export-json "$work/cold.json" \
    --prepare "dd if=$h iflag=nocache count=0 status=none" \
    "$stats --version" "$stats --players --history $h" "$stats --games --history $h" >/dev/null 2>&1
ratios "$work/cold.json"
