#!/usr/bin/env bash
# Installs what is missing, builds both programs (Release, in build/no-tests) and starts the viewer on the bundled
# samples/ folder: the demo's settings file points there, so the first window shows real tables.
# The demo keeps its games in a history of its own, build/demo/history.sqlite, so the sample
# players never join the player's own record. CMAKE_BUILD_PARALLEL_LEVEL caps the build's jobs;
# TOLVAN_DEMO_DIR names another folder for the demo than build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh

# The programs alone, in Release: the build that scripts/test.sh checks as no-tests.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset no-tests >/dev/null
cmake --build --preset no-tests -j "$jobs"

demo=${TOLVAN_DEMO_DIR:-build/demo}
mkdir -p "$demo"
if [ ! -e "$demo/TolvanV.ini" ]; then
    # The folder of the samples, and the maps a first run starts with.
    printf 'PATH: %s/samples/\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n' "$root" \
        >"$demo/TolvanV.ini"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found. Start it inside a desktop session, or under a virtual display:" >&2
    echo "  xvfb-run -s '-screen 0 1280x800x24' scripts/run.sh" >&2
    exit 1
fi

demo=$(cd "$demo" && pwd)
history=$demo/history.sqlite
echo "The demo keeps the sample games in a history of its own: $history" >&2
echo "(your own history is untouched; tolvan-viewer without --history uses it)" >&2
cd "$demo"
exec "$root/build/no-tests/src/app/tolvan-viewer" --history "$history" "$@"
