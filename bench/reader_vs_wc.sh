#!/usr/bin/env bash
# Sets the reader's speed beside that of `wc -l` on the same generated statistics file.
#   bench/reader_vs_wc.sh [path of bench_reader]   (default build/release/bench/bench_reader)
set -euo pipefail
bench=${1:-build/release/bench/bench_reader}
file=$(mktemp "${TMPDIR:-/tmp}/tolvan-wc.XXXXXX")
trap 'rm -f "$file"' EXIT
"$bench" --write-file="$file"
size=$(stat -c %s "$file")
wc -l "$file" >/dev/null  # into the page cache

# Best of five rounds of twenty runs, each round timed as a whole.
best=
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    for _ in $(seq 20); do wc -l "$file" >/dev/null; done
    per=$((($(date +%s%N) - start) / 20))
    if [ -z "$best" ] || [ "$per" -lt "$best" ]; then best=$per; fi
done
awk -v s="$size" -v ns="$best" \
    'BEGIN { printf "wc -l: %.1f ms for %.1f MB, %.0f MB/s\n", ns / 1e6, s / 1e6, s / 1048576 / (ns / 1e9) }'
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '_(mean|median) '
