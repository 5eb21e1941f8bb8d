#!/usr/bin/env bash
# tolvan-stats printing the resource table of the sample beside `cat` of the same file: the
# window-less program should take at most three times as long.
#   bench/stats_vs_cat.sh [build folder]   (default build/release)
set -euo pipefail
build=${1:-build/release}
file=samples/Game_End_Stats.txt
json=$(mktemp "${TMPDIR:-/tmp}/tolvan-cat.XXXXXX")
trap 'rm -f "$json"' EXIT
hyperfine -N --warmup 50 --runs 500 --style basic --export-json "$json" \
    "cat $file" "$build/src/app/tolvan-stats --csv 0 $file" \
    "$build/src/app/tolvan-viewer --csv 0 $file" 2>&1 | grep -E '^(Benchmark|  Time)'
python3 - "$json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["results"]
cat = runs[0]["median"]
for run in runs[1:]:
    print(f"{run['command'].split()[0].rsplit('/', 1)[-1]}: {run['median'] / cat:.2f} x cat (medians)")
PY
