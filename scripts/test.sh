#!/usr/bin/env bash
# Builds and runs every test twice, in a normal build and with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the programs alone without the test libraries, builds the
# Debian package and checks it where it was not built, runs the tests of the window built
# without the history and without the charts, then gives each fuzz target a short run, checks
# the format, and builds the whole program for Windows and tests it under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the jobs on a shared machine.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

# The file-permission tests skip under root, who may read and write anything. As root, they run
# again as the unprivileged user nobody, from the suite's own binaries, and must pass there.
# Each entry: a test binary of the build folder, and its permission tests.
permission_tests=(
    "tests/platform/platform_files_tests LocalFileSystemTest.ReadTextFailsOnAFileWithoutReadPermission:LocalFileSystemTest.SaveIntoAReadOnlyFolderKeepsTheOldFile"
    "tests/settings/settings_tests SettingsOnDisk.AFileWithoutReadPermissionIsNeverReplaced"
    "tests/window/window_tests StartTest.ASettingsFileWithoutReadPermissionIsNeverReplaced"
    "tests/window/form_history_tests KeepingTest.AHistoryInAFolderThatCannotBeWrittenGivesOneMessage"
)
run_permission_tests_unprivileged() {
    local dir=$1
    [ "$(id -u)" -eq 0 ] || return 0
    local entry binary filter count scratch status
    for entry in "${permission_tests[@]}"; do
        binary=${entry%% *}
        filter=${entry#* }
        count=$(($(tr -cd ':' <<<"$filter" | wc -c) + 1))
        [ -x "$dir/$binary" ] || continue  # no form_history_tests without the history
        scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-nobody.XXXXXX")
        # A copy in a folder nobody owns, so neither the build folder's place nor its rights
        # matter; its temporary files and its working directory are there too, and copies of
        # the fixtures and samples, which the tests read there instead of in the clone (a
        # clone below a folder of mode 700 is closed to nobody).
        cp "$dir/$binary" "$scratch/"
        cp -R tests/data "$scratch/data"
        cp -R samples "$scratch/samples"
        mkdir "$scratch/tmp"
        chown -R nobody:nogroup "$scratch"
        if ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$scratch/${binary##*/}"
        then
            echo "the permission tests cannot run as nobody: nobody cannot enter $scratch" >&2
            rm -rf "$scratch"
            return 1
        fi
        echo "-- as nobody: $filter"
        status=0
        (cd "$scratch/tmp" && setpriv --reuid=nobody --regid=nogroup --clear-groups \
            env TMPDIR="$scratch/tmp" HOME="$scratch/tmp" XDG_RUNTIME_DIR= \
            TOLVAN_TEST_DATA_DIR="$scratch/data" TOLVAN_SAMPLES_DIR="$scratch/samples" \
            "$scratch/${binary##*/}" --gtest_filter="$filter") >"$scratch/log" 2>&1 || status=$?
        cat "$scratch/log"
        # Passed means run: a skip, a failure or a test that is no longer there fails the script.
        if [ "$status" -ne 0 ] || grep -q '^\[  SKIPPED \]' "$scratch/log" ||
            ! grep -q "^\[  PASSED  \] $count tests\?\.$" "$scratch/log"; then
            echo "the permission tests did not all run and pass as nobody: $filter" >&2
            rm -rf "$scratch"
            return 1
        fi
        rm -rf "$scratch"
    done
}

# run_suite PRESET: configures, builds and tests one preset of CMakePresets.json, whose build
# folder is build/PRESET.
run_suite() {
    local preset=$1
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
    run_permission_tests_unprivileged "build/$preset"
}

echo "== normal build"
run_suite test

echo "== the programs alone: no test libraries looked for, nothing but the programs made"
# find_package of GoogleTest and Google Benchmark stops the configuration when they are not
# found, so disabling them proves that BUILD_TESTING=OFF never looks for them.
alone=build/no-tests
cmake --preset no-tests --no-warn-unused-cli \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build --preset no-tests -j "$jobs"
made=$(cd "$alone" && find . -type f -perm -u+x -not -path '*/CMakeFiles/*' | sort)
if [ "$made" != "$(printf '%s\n' ./src/app/tolvan-stats ./src/app/tolvan-viewer)" ]; then
    echo "BUILD_TESTING=OFF made other than the two programs:" >&2
    echo "$made" >&2
    exit 1
fi

echo "== the demo: the README's first command, on a history of its own"
scripts/check-demo.sh

echo "== the Debian package: lintian, the validators, and a throwaway root"
scripts/check-deb.sh

echo "== sanitizer build"
# The test preset sets the sanitizers' options for ctest; the permission tests run as nobody
# take them from here.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite test-asan

echo "== the window without the history and without the charts"
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
run_suite test-nohistory

if command -v clang++ >/dev/null; then
    echo "== fuzz runs"
    scripts/fuzz.sh 10
else
    echo "== fuzz runs skipped: clang is not installed"
fi

echo "== format check"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== Windows build under Wine"
scripts/test-windows.sh
echo "All checks passed."
