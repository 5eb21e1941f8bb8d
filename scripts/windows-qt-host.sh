#!/usr/bin/env bash
# Builds Qt's own build tools for Linux (moc, rcc, uic, syncqt and the rest) from Debian's
# qt6-base source of the next release ($newer_release in scripts/windows_cache.sh), into
# ~/.cache/tolvan-viewer/qt-host-<version>-<hash>, and prints that folder alone on standard
# output (what it does goes to standard error): a cross build of Qt 6 needs host tools of its
# own version, and this release's are 6.4. A complete folder (its stamp written last) is used
# as it is; any other is built again. Its own script, so that a change of the Windows Qt's
# options does not build them again.
#
#   scripts/windows-qt-host.sh QT_BASE_VERSION
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
# shellcheck source=scripts/windows_cache.sh
source scripts/windows_cache.sh

qt_base_version=$1
install_missing g++ dpkg-dev cmake ninja-build xz-utils >&2
# CMAKE_BUILD_PARALLEL_LEVEL caps the jobs as in every script; at most 8, since other builds
# share the machine.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
upstream=${qt_base_version%%+*}
upstream=${upstream%%-*}

# No GUI, nothing but what building Qt and the program runs. Without qmake, the hardening
# features and at -O1 they build in about three quarters of the default's time, and the cross
# build runs no slower with them; a unity build compiles batches of files as one.
host_options=(
    -release -nomake tests -nomake examples -unity-build
    -no-gui -no-widgets -no-feature-concurrent -no-dbus -no-feature-network -no-feature-sql
    -no-feature-xml -no-feature-testlib -no-feature-printsupport -no-feature-qmake
    -qt-zlib -qt-pcre -no-zstd -no-icu -no-glib
    -no-feature-stack_protector -no-feature-stack_clash_protection -no-feature-intelcet
    -no-feature-libstdcpp_assertions -no-feature-trivial_auto_var_init_pattern
)
host_cmake_options=(
    -G Ninja -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON
    "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O1 -DNDEBUG"
)

if cache_open "qt-host-$upstream" \
    "qt6-base $qt_base_version ${host_options[*]} -- ${host_cmake_options[*]}"; then
    echo "Qt's host tools: $cache_prefix (built $(cat "$cache_stamp"))" >&2
else
    echo "Qt's host tools: building $cache_prefix with $jobs jobs" >&2
    start=$SECONDS
    source_dir=$(qt_base_source "$qt_base_version" "$cache_work/src")
    mkdir -p "$cache_work/build"
    (
        cd "$cache_work/build"
        timed configure logged configure "$source_dir/configure" -prefix "$cache_prefix" \
            "${host_options[@]}" -- "${host_cmake_options[@]}"
        timed "build (ninja -j$jobs)" logged build ninja -j"$jobs"
        timed install logged install ninja install
    )
    cache_close
    echo "Qt's host tools: built in $((SECONDS - start)) s" >&2
fi
echo "$cache_prefix"
