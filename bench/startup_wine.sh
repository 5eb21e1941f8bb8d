#!/usr/bin/env bash
# Start-up of the Windows build under Wine: the viewer on the samples beside a bare Qt window
# and a window with one label, built with the same static Qt, each run from launch to its first
# paint (the viewer's: its first table), in a new Wine prefix drawing into an X server of its
# own: the median of 60 runs of each, taken in turn, and its ratio to the bare window's.
# Each run is a whole Wine process, so Wine's own start is in all three.
#   bench/startup_wine.sh [Windows build folder]
# The folder defaults to build/windows/project, which scripts/windows-build.sh makes when it
# holds no start-up benchmark yet.
set -euo pipefail
# shellcheck source=scripts/wine_session.sh
source "$(dirname "$0")/../scripts/wine_session.sh"
wine_fixed_addresses "$0" "$@"
cd "$(dirname "$0")/.."
root=$PWD
project=${1:-$root/build/windows/project}
[ -e "$project/bench/startup_viewer.exe" ] || project=$(scripts/windows-build.sh "$project")
runs=${RUNS:-60}
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-startup-wine.XXXXXX")
wine_session "$work"
trap 'wine_session_end; rm -rf "$work"' EXIT
new_prefix "$work/wine"
wine_keep_desktop
# The samples as the program names them under Wine, where the root folder is drive Z:.
export TOLVAN_SAMPLES_DIR="Z:$root/samples"
exe=$project/bench/startup_viewer.exe
wine "$exe" </dev/null >/dev/null  # fails here, with its message, rather than in the series
# Taken in turn rather than one after another as hyperfine would: a run lasts most of a second
# here, and a load that drifts over the minutes of the series must not favour one of them.
bench/startup_interleaved.py "$runs" 5 "wine $exe --bare" "wine $exe --label" "wine $exe"
