#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, gives each some large generated inputs and then
# fuzzes it for SECONDS (default 10) on a scratch copy of its corpus, so nothing is written
# into the repository. Exits nonzero when any target finds a crash, a broken check, a leak or
# a hang; the input that did it is kept in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi
if ! command -v clang++ >/dev/null; then
    echo "scripts/fuzz.sh: clang++ is not installed" >&2
    exit 1
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOLVAN_WERROR=ON -DBUILD_TESTING=ON -DTOLVAN_FUZZ=ON -DTOLVAN_GUI=OFF -DTOLVAN_BENCH=OFF \
    >/dev/null
# CMAKE_BUILD_PARALLEL_LEVEL caps the jobs as in every script.
cmake --build "$build" --target tolvan_fuzz_all -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
findings="$PWD/$build/findings"
mkdir -p "$findings"

# Large inputs, made afresh each run and never saved: one line of 8 MB, a number of 3 MB of
# digits, a statistics block whose figures are 2 MB of digits, and random bytes.
large="$scratch/large"
mkdir -p "$large"
head -c 8388608 /dev/zero | tr '\0' 'A' >"$large/long_line"
{
    printf 'Player Name: '
    head -c 1048576 /dev/zero | tr '\0' 'N'
    printf '\r\nRU'"'"'s Spent: '
    head -c 2097152 /dev/zero | tr '\0' '9'
    printf '  WARNING: x\r\nTotal Damage to Player 1: 0.'
    head -c 2097152 /dev/zero | tr '\0' '0'
    printf '1E-99999999999\r\n'
} >"$large/long_figures"
{
    head -c 3145728 /dev/zero | tr '\0' '7'
    printf '.5E3'
} >"$large/digits"
head -c 1048576 /dev/urandom >"$large/random"
max_len=$((9 * 1024 * 1024))

# The sanitizer settings of the test script, when it set them, also apply here.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
while read -r name binary corpus dict; do
    [ -n "$name" ] || continue
    work="$scratch/$name"
    mkdir -p "$work"
    cp -R "$corpus"/. "$work"/
    common=(-max_len="$max_len" -timeout=20 -rss_limit_mb=4096 -artifact_prefix="$findings/$name-")
    log="$scratch/$name.log"
    # The large inputs run once each, whole; fuzzing then starts from the small corpus, where
    # a run takes microseconds instead of a large input's tenth of a second.
    echo "== $name: the large inputs once, then fuzzing for ${seconds}s"
    args=(-max_total_time="$seconds" -print_final_stats=1)
    [ "$dict" != "-" ] && args+=(-dict="$dict")
    if ! "$binary" "${common[@]}" "$large"/* >"$log" 2>&1 ||
        ! "$binary" "${common[@]}" "${args[@]}" "$work" >>"$log" 2>&1; then
        status=1
        echo "!! $name failed; its input is in $findings/" >&2
        tail -n 40 "$log" >&2
    else
        grep -E '^Done [0-9]+ runs' "$log" | tail -n 1 || true
    fi
done <"$build/fuzz_targets.txt"
exit $status
