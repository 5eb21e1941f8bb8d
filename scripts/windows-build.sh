#!/usr/bin/env bash
# Cross-builds the whole program for 64-bit Windows with MinGW-w64, its tests included, into
# build/windows/project (or the folder given), against the static Qt of scripts/windows-qt.sh
# and the libraries of scripts/windows-deps.sh (both built once into ~/.cache/tolvan-viewer),
# and prints that folder alone on standard output. With the history; without the charts, since
# Qt Charts' source cannot be had from Debian's archive; of the benchmarks, the start-up one
# alone (bench/startup_wine.sh), since Google Benchmark is not built for Windows.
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

qt=$(scripts/windows-qt.sh)
deps=$(scripts/windows-deps.sh)
multiarch=$(gcc -print-multiarch)
# Test discovery runs when the tests run, under Wine, not at the end of every build.
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTOLVAN_WERROR=ON \
    -DTOLVAN_HISTORY=ON -DTOLVAN_CHARTS=OFF -DTOLVAN_BENCH=ON \
    -DCMAKE_PREFIX_PATH="$qt;$deps" -DCMAKE_FIND_ROOT_PATH="$qt;$deps" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$build" -j "$jobs" >&2
echo "$build"
