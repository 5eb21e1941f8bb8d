#!/usr/bin/env bash
# Starts the demo (scripts/run.sh) on Qt's offscreen platform with a home of its own, waits
# until its history holds the sample games, and checks that the player's own history was never
# made: the made-up players of samples/ must not join a player's record. The demo runs in a
# folder of the check's own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
stats=$root/build/no-tests/src/app/tolvan-stats
home=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-demo.XXXXXX")
log=$home/demo.log
# A demo folder of the check's own, so its history starts empty and holds what this run kept.
demo=$home/demo
history=$demo/history.sqlite
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" TOLVAN_DEMO_DIR="$demo" \
    QT_QPA_PLATFORM=offscreen \
    scripts/run.sh >"$log" 2>&1 &
pid=$!

# The three samples, kept once the window is on screen and they have settled.
kept=0
for _ in $(seq 1 240); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the demo ended before it kept the samples:" >&2
        cat "$log" >&2
        exit 1
    fi
    if [ -e "$history" ]; then
        kept=$("$stats" --history "$history" --games 2>/dev/null | tail -n +2 | wc -l) || kept=0
        [ "$kept" -lt 3 ] || break
    fi
    sleep 0.5
done
if [ "$kept" -lt 3 ]; then
    echo "the demo did not keep the samples in $history within two minutes:" >&2
    cat "$log" >&2
    exit 1
fi
if ! grep -qF "a history of its own: $history" "$log"; then
    echo "the demo did not say which history it keeps its games in:" >&2
    cat "$log" >&2
    exit 1
fi
if [ -e "$home/.local/share/tolvan-viewer" ]; then
    echo "the demo wrote into the player's own history:" >&2
    find "$home/.local/share/tolvan-viewer" >&2
    exit 1
fi
echo "the demo kept $kept sample files in a history of its own, and nothing in the player's history"
