#!/usr/bin/env bash
# The first paint of "Games" over a history of 100,000 whole games (each its end file and the
# died files of its falls, about 240,000 files) and of the story window of one of its games,
# beside a bare Qt window's start, each run from launch to that paint, under a virtual display.
#   bench/games_story_bench.sh [build folder]   (default build/release; built with TOLVAN_BENCH)
# GAMES sets how many games (default 100000); making them takes a minute or two.
set -euo pipefail
build=${1:-build/release}
games=${GAMES:-100000}
runs=${RUNS:-40}
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-games-story.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/history_windows" --make-stories "$work/history.sqlite" "$games"
# A game of four, two or more of whom fell: the story with the most to show.
game=$("$build/src/app/tolvan-stats" --games --history "$work/history.sqlite" |
    awk -F, '$2 == "game" && $6 == 4 { print $1; exit }')
echo "story of file $game"
xvfb-run -a -s '-screen 0 1600x1200x24' hyperfine -N --warmup 5 --runs "$runs" --style basic \
    "$build/bench/startup_viewer --bare" \
    "$build/bench/history_windows --games $work/history.sqlite" \
    "$build/bench/history_windows --story $work/history.sqlite $game" 2>&1 | sed "s|$work|...|g"
