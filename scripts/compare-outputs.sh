#!/usr/bin/env bash
# Sets the output of two builds' tolvan-stats side by side, byte for byte: every table of each
# statistics file (CSV of all 14 views, and the RU table less a map's fleet), then --import of
# them all, --games, --players (also --with a name), --check and the tables of kept files.
# Each mode's standard output, standard error and exit status are compared. The "stored"
# column of --games is the time of the import and is left out.
#
#   scripts/compare-outputs.sh OLD/tolvan-stats NEW/tolvan-stats FOLDER...
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/old" "$work/new" "$work/run"

files=()
for folder in "$@"; do
    while IFS= read -r -d '' f; do files+=("$(realpath "$f")"); done \
        < <(find "$folder" -type f -iname '*.txt' -print0 | sort -z)
done

# run NAME ARGS...: both programs, from an empty working directory each, so no TolvanV.ini
# is found; their outputs go to OLD/NAME and NEW/NAME.
run() {
    local name=$1
    shift
    local side program
    for side in old new; do
        program=${!side}
        (cd "$work/run" && status=0 && "$program" "$@" >"$work/$side/$name.out" \
            2>"$work/$side/$name.err" || status=$?; echo "$status" >"$work/$side/$name.status")
        sed -i "s|$work/$side|HISTORY|g" "$work/$side/$name.err"
    done
}

n=0
for f in "${files[@]}"; do
    n=$((n + 1))
    for view in $(seq 0 13); do run "file$n-view$view" --csv "$view" "$f"; done
    run "file$n-ru-talas" --csv ru "$f" --map Talas
done
# Each side keeps its own history.
for side in old new; do
    program=${!side}
    (cd "$work/run" && "$program" --history "$work/$side.sqlite" --import "$@" \
        >"$work/$side/import.out" 2>"$work/$side/import.err"; echo $? >"$work/$side/import.status") || true
    sed -i "s|$work/$side.sqlite|HISTORY|g" "$work/$side/import.err"
    for mode in --games --players --check; do
        (cd "$work/run" && "$program" --history "$work/$side.sqlite" "$mode" \
            >"$work/$side/list$mode.out" 2>"$work/$side/list$mode.err"; \
            echo $? >"$work/$side/list$mode.status") || true
        sed -i "s|$work/$side.sqlite|HISTORY|g" "$work/$side/list$mode.out" "$work/$side/list$mode.err"
    done
    for name in Ann Bo Nobody; do
        (cd "$work/run" && "$program" --history "$work/$side.sqlite" --players --with "$name" \
            >"$work/$side/with$name.out" 2>"$work/$side/with$name.err"; \
            echo $? >"$work/$side/with$name.status") || true
    done
    cut -d, -f1-4,6- "$work/$side/list--games.out" >"$work/$side/list--games.cut"
    rm "$work/$side/list--games.out"
    for id in 1 2 3 50 199 500; do
        (cd "$work/run" && "$program" --history "$work/$side.sqlite" --csv damage --game "$id" \
            >"$work/$side/game$id.out" 2>"$work/$side/game$id.err"; \
            echo $? >"$work/$side/game$id.status") || true
    done
done
if diff -r "$work/old" "$work/new" >"$work/diff"; then
    echo "identical: $(find "$work/old" -type f | wc -l) outputs over ${#files[@]} files"
else
    head -50 "$work/diff"
    echo "the outputs differ" >&2
    exit 1
fi
