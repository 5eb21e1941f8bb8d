#!/usr/bin/env bash
# What linking the died files to their games adds to an import: --import of 10,000 generated
# games with two died files each (30,000 files, each game in a folder of its own, at the files'
# own times), into a new history, by the tolvan-stats of two builds: one before the linking,
# one with it. Each figure is the median of RUNS runs (default 5), the files in the page cache.
# The goal: the build with the linking within 1.1x the one before.
#   bench/linking_bench.sh BUILD_BEFORE BUILD_AFTER   (build folders of the same build type)
#   WRITER=build/test/bench/bench_history writes the games, when BUILD_AFTER has no benchmarks.
set -euo pipefail
before=${1:?the build folder before the linking}
after=${2:?the build folder with the linking}
runs=${RUNS:-5}
games=${GAMES:-10000}
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-linking-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"${WRITER:-$after/bench/bench_history}" --write-linked="$work/games" --count="$games"
find "$work/games" -type f -exec cat {} + >/dev/null  # into the page cache
files=$(find "$work/games" -type f | wc -l)
echo "== --import of $games games, $files files, into a new history (median of $runs runs)"
# The two builds in turn, so a drift of the machine's load falls on both alike.
: >"$work/before"
: >"$work/after"
for _ in $(seq "$runs"); do
    for build in before after; do
        stats=${!build}/src/app/tolvan-stats
        rm -f "$work/h.sqlite" "$work/h.sqlite-wal" "$work/h.sqlite-shm"
        start=$(date +%s%N)
        "$stats" --import "$work/games" --history "$work/h.sqlite" >/dev/null
        echo $(($(date +%s%N) - start)) >>"$work/$build"
        stat -c %s "$work/h.sqlite" >"$work/$build.size"
    done
done
declare -A result
for build in before after; do
    result[$build]=$(median <"$work/$build")
    awk -v b="${!build}" -v ns="${result[$build]}" -v n="$files" -v size="$(cat "$work/$build.size")" \
        'BEGIN { printf "%-32s %7.0f ms, %6.0f files/s, history %.1f MB\n", b, ns / 1e6, n / (ns / 1e9), size / 1048576 }'
done
# How many died files found their game, as the build with the linking lists them.
linked=$("$after/src/app/tolvan-stats" --games --history "$work/h.sqlite" |
    awk -F, 'NR > 1 && $2 == "died" && $(NF - 1) != "" { n++ } END { print n + 0 }')
awk -v a="${result[before]}" -v b="${result[after]}" -v l="$linked" \
    'BEGIN { printf "with the linking: %.3fx the import before it; %d died files linked\n", b / a, l }'
