#!/usr/bin/env bash
# Builds and runs every test twice, in a normal build and with AddressSanitizer and
# UndefinedBehaviorSanitizer, then gives each fuzz target a short run and checks the format.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DTOLVAN_WERROR=ON -DTOLVAN_BENCH=ON "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

echo "== normal build"
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== sanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build/test-asan -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_SANITIZE=ON -DTOLVAN_BENCH=OFF

echo "== build without the history (as the Windows cross-build is)"
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
run_suite build/test-nohistory -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAN_HISTORY=OFF \
    -DTOLVAN_GUI=OFF -DTOLVAN_BENCH=OFF

if command -v clang++ >/dev/null; then
    echo "== fuzz runs"
    scripts/fuzz.sh 10
else
    echo "== fuzz runs skipped: clang is not installed"
fi

echo "== format check"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "All checks passed."
