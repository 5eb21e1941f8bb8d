#!/usr/bin/env bash
# Installs what is missing, builds the viewer (Release) and starts it on the bundled samples/
# folder: the demo's settings file points there, so the first window shows real tables.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build/release --target tolvan-viewer -j "$(nproc)"

demo=build/demo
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

cd "$demo"
exec "$root/build/release/src/app/tolvan-viewer" "$@"
