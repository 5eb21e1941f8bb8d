#!/usr/bin/env bash
# Cross-builds the whole program for 64-bit Windows with MinGW-w64, its tests included, into
# build/windows/project (or the folder given), against the static Qt of scripts/windows-qt.sh
# and the libraries of scripts/windows-deps.sh (both built once into ~/.cache/tolvan-viewer),
# and prints that folder alone on standard output. With the history and the charts; of the
# benchmarks, the start-up one alone (bench/startup_wine.sh), since Google Benchmark is not
# built for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
install_missing g++-mingw-w64-x86-64-posix cmake ninja-build pkg-config icoutils wine wine64 >&2

build=${1:-$root/build/windows/project}
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the jobs as in scripts/test.sh; never more than 4.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
[ "$jobs" -le 4 ] || jobs=4

# Qt for Windows, and the Linux host tools it was built with.
qt_folders=$(scripts/windows-qt.sh)
qt=${qt_folders%%$'\n'*}
qt_host=${qt_folders#*$'\n'}
deps=$(scripts/windows-deps.sh)
# Test discovery runs when the tests run, under Wine, not at the end of every build. Debian's
# Qt 6.8 leaves a static Qt's plugins out of a program unless asked: the program needs its
# platform, style and image plugins.
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTOLVAN_WERROR=ON \
    -DTOLVAN_HISTORY=ON -DTOLVAN_CHARTS=ON -DTOLVAN_BENCH=ON \
    -DCMAKE_PREFIX_PATH="$qt;$deps" -DCMAKE_FIND_ROOT_PATH="$qt;$deps" \
    -DQT_HOST_PATH="$qt_host" -DQT_HOST_PATH_CMAKE_DIR="$qt_host/lib/cmake" \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$build" -j "$jobs" >&2
echo "$build"
