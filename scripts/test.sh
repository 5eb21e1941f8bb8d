#!/usr/bin/env bash
# Builds and runs every test twice, in a normal build and with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the program alone without the test libraries, then gives
# each fuzz target a short run and checks the format.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the jobs on a shared machine.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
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

echo "== the program alone: no test libraries looked for, nothing but the program made"
# find_package of GoogleTest and Google Benchmark stops the configuration when they are not
# found, so disabling them proves that BUILD_TESTING=OFF never looks for them.
alone=build/no-tests
cmake -S . -B "$alone" -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
    -DTOLVAN_WERROR=ON -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$alone" -j "$jobs"
made=$(cd "$alone" && find . -type f -perm -u+x -not -path '*/CMakeFiles/*' | sort)
if [ "$made" != "./src/app/tolvan-viewer" ]; then
    echo "BUILD_TESTING=OFF made more than the program:" >&2
    echo "$made" >&2
    exit 1
fi

echo "== sanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build/test-asan -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_SANITIZE=ON -DTOLVAN_BENCH=OFF

if command -v clang++ >/dev/null; then
    echo "== fuzz runs"
    scripts/fuzz.sh 10
else
    echo "== fuzz runs skipped: clang is not installed"
fi

echo "== format check"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "All checks passed."
