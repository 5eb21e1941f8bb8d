#!/usr/bin/env bash
# Cross-builds the parts of Tolvan Viewer that need no Qt (statistics, tables, settings, the
# file operations and the command line) for 64-bit Windows with MinGW-w64, runs their tests
# under Wine, checks the command line's CSV of the samples, byte for byte, against the
# hand-checked files in tests/data/app, and that each history mode, which this build has not,
# is refused with its error line. Installs what is missing with apt-get (through sudo when not
# root). Everything it makes stays in build/windows, the Wine prefix included.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
start=$SECONDS
step() { echo "== $* (at $((SECONDS - start)) s)"; }

# The command-line program of the Windows build, in its build folder.
program=src/app/tolvan-stats.exe

packages=(g++-mingw-w64-x86-64-posix wine wine64 googletest cmake ninja-build)
install_missing "${packages[@]}"

build=$root/build/windows
toolchain=$root/cmake/mingw-w64-x86_64.cmake
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the jobs as in scripts/test.sh; never more than 6.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[ "$jobs" -le 6 ] || jobs=6

# Wine in a prefix of this build's own, quiet, and without a display: the programs are
# console programs. No Mono or Gecko installer on the first start, and the command line is
# read as UTF-8, so that a name beyond ASCII reaches the program as typed.
export WINEPREFIX=$build/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

step "GoogleTest for Windows, from /usr/src/googletest"
cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$build/gtest" >/dev/null
cmake --build "$build/googletest" -j "$jobs"
cmake --install "$build/googletest" >/dev/null

step "Windows build"
# TOLVAN_HISTORY off: the history needs SQLite, SQLiteCpp and xxHash, which this build does
# not bring.
cmake -S . -B "$build/project" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAN_WERROR=ON \
    -DTOLVAN_GUI=OFF -DTOLVAN_BENCH=OFF -DTOLVAN_HISTORY=OFF \
    -DGTest_DIR="$build/gtest/lib/cmake/GTest" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$build/project" -j "$jobs"

# One Wine server for the whole run: every test is a Wine process of its own, and a server
# that stopped between two of them would be started again for the next, seconds each time.
# The services that the first start launches get no terminal or pipe of this script, so
# none holds its output open.
step "Wine"
[ -e "$WINEPREFIX/system.reg" ] || echo "first start of $WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true  # or it runs already
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
if ! wine wineboot </dev/null >"$build/wineboot.log" 2>&1; then
    echo "Wine did not start:" >&2
    cat "$build/wineboot.log" >&2
    exit 1
fi

step "tests under Wine"
# Wine 8 now and then loses one of its processes here (a test that passed ends with "wine
# client error: ... Bad file descriptor", or a program ends with status -1 before its first
# line), a few times in ten thousand starts. The failed tests run once more, alone; a fault of
# the program fails again there.
if ! ctest --test-dir "$build/project" --output-on-failure -j "$jobs" --timeout 300; then
    echo "== the failed tests once more, one at a time (at $((SECONDS - start)) s)"
    ctest --test-dir "$build/project" --output-on-failure --rerun-failed --timeout 300
fi

step "the command line's CSV under Wine"
exe=$build/project/$program
samples=Z:$root/samples  # the root folder is drive Z: under Wine
golden=$root/tests/data/app
work=$build/csv
rm -rf "$work"
mkdir -p "$work"
# Each golden file with the arguments that give it, as in tests/app/cli_test.cpp; {samples}
# stands for the samples folder.
cases=(
    "game_end_ru.csv|--csv 0 {samples}/Game_End_Stats.txt"
    "game_end_ru_scattered.csv|--csv ru {samples}/Game_End_Stats.txt --map Scattered"
    "game_end_damage.csv|--csv 1 {samples}/Game_End_Stats.txt"
    "zed_ru_talas.csv|--map Talas --csv ru {samples}/Zed_DIED_STATS.txt"
    "game_end_acquired-cap.csv|--csv 2 {samples}/Game_End_Stats.txt"
    "game_end_acquired-corvettes.csv|--csv acquired-corvettes {samples}/Game_End_Stats.txt"
    "game_end_acquired-fighters.csv|--csv 4 {samples}/Game_End_Stats.txt"
    "game_end_acquired-noncombat.csv|--csv acquired-noncombat {samples}/Game_End_Stats.txt"
    "game_end_killed-cap.csv|--csv killed-cap {samples}/Game_End_Stats.txt"
    "game_end_killed-corvettes.csv|--csv 7 {samples}/Game_End_Stats.txt"
    "game_end_killed-fighters.csv|--csv killed-fighters {samples}/Game_End_Stats.txt"
    "game_end_killed-noncombat.csv|--csv 9 {samples}/Game_End_Stats.txt"
    "game_end_lost-cap.csv|--csv 10 {samples}/Game_End_Stats.txt"
    "game_end_lost-corvettes.csv|--csv lost-corvettes {samples}/Game_End_Stats.txt"
    "game_end_lost-fighters.csv|--csv 12 {samples}/Game_End_Stats.txt"
    "game_end_lost-noncombat.csv|--csv lost-noncombat {samples}/Game_End_Stats.txt"
    # Names beyond ASCII, given relative to the working directory: one that the ANSI code
    # page holds, and two that it does not.
    "zed_ru_talas.csv|--csv ru André_DIED_STATS.txt --map Talas"
    "zed_ru_talas.csv|--csv ru Łukasz_DIED_STATS.txt --map Talas"
    "zed_ru_talas.csv|--csv ru Игры/Дмитрий_DIED_STATS.txt --map Talas"
)
mkdir -p "$work/Игры"
for name in André_DIED_STATS.txt Łukasz_DIED_STATS.txt Игры/Дмитрий_DIED_STATS.txt; do
    cp samples/Zed_DIED_STATS.txt "$work/$name"
done
failed=0
for c in "${cases[@]}"; do
    expected=${c%%|*}
    read -r -a args <<<"${c#*|}"
    args=("${args[@]//\{samples\}/$samples}")
    status=0
    (cd "$work" && wine "$exe" "${args[@]}" >"$work/out" 2>"$work/err" </dev/null) || status=$?
    if [ "$status" -ne 0 ] || [ -s "$work/err" ] || ! cmp -s "$work/out" "$golden/$expected"; then
        failed=$((failed + 1))
        echo "!! ${args[*]}: status $status, expected $expected" >&2
        cat "$work/err" >&2
        cmp "$work/out" "$golden/$expected" >&2 || true
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "$failed of ${#cases[@]} outputs differ from their golden files" >&2
    exit 1
fi
echo "all ${#cases[@]} outputs equal their golden files"

step "the history modes under Wine"
# This build keeps no history: each mode gets its one error line and status 1, prints nothing
# else, and leaves nothing in its working directory.
modes=(
    "--import {samples}"
    "--games"
    "--players --history history.sqlite"
    "--csv 0 --game 1"
)
name=${program##*/}
printf '%s: this build keeps no history of games, so --import, --games, --players, --check, --repair and --game are not available\n' \
    "${name%.exe}" >"$build/refusal"
rm -rf "$work"
mkdir -p "$work"
failed=0
for m in "${modes[@]}"; do
    read -r -a args <<<"$m"
    args=("${args[@]//\{samples\}/$samples}")
    status=0
    (cd "$work" && wine "$exe" "${args[@]}" >"$build/mode.out" 2>"$build/mode.err" </dev/null) ||
        status=$?
    if [ "$status" -ne 1 ] || [ -s "$build/mode.out" ] ||
        ! cmp -s "$build/mode.err" "$build/refusal" || [ -n "$(ls -A "$work")" ]; then
        failed=$((failed + 1))
        echo "!! ${args[*]}: status $status" >&2
        cat "$build/mode.out" "$build/mode.err" >&2
        ls -A "$work" >&2
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "$failed of ${#modes[@]} history modes were not refused as they should be" >&2
    exit 1
fi
echo "all ${#modes[@]} history modes refused with status 1 and: $(cat "$build/refusal")"
echo "Windows checks passed in $((SECONDS - start)) s."
