#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows with MinGW-w64, from Debian's source of the Qt that the
# Linux build uses (qt6-base, the version of the installed qt6-base-dev), into
# ~/.cache/tolvan-viewer/qt-<version>-mingw-static-<hash>, and prints that folder alone on
# standard output (what it does goes to standard error). A
# complete folder (its stamp written last) is used as it is; any other is built again.
#
# Only what the program uses: Core, Gui, Widgets, and Test for the tests, with the bundled
# zlib, libpng, FreeType, HarfBuzz and PCRE2 and the windows and offscreen platform plugins.
# Debian's "+dfsg" source leaves out wintab (so no tablet events) and the bundled SQLite (so no
# Qt SQL, which the program does not use anyway). moc, rcc and uic are the Linux build's own.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
# shellcheck source=scripts/windows_cache.sh
source scripts/windows_cache.sh

install_missing g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools dpkg-dev cmake ninja-build
# CMAKE_BUILD_PARALLEL_LEVEL caps the jobs as in every script; at most 8, since other builds
# share the machine.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-8}
[ "$jobs" -le 8 ] || jobs=8

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)  # 6.4.2+dfsg-10
upstream=${version%%+*}
upstream=${upstream%%-*}
multiarch=$(gcc -print-multiarch)

options=(
    -release -static -static-runtime -xplatform win32-g++ -qt-host-path /usr
    -nomake tests -nomake examples
    # The modules: Core, Gui, Widgets, Test.
    -no-feature-concurrent -no-feature-dbus -no-feature-network -no-feature-printsupport
    -no-feature-sql -no-feature-xml
    # The platform plugins: windows and offscreen (minimal is always built, and unused).
    # Direct2D stays: without it the windows plugin misses the DirectWrite font database.
    -no-opengl -no-feature-vulkan
    # Debian's source has no wintab.
    -no-feature-tabletevent
    # The bundled libraries, or none.
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -no-libjpeg -no-zstd -no-icu
    # What the program never uses, a tenth of the build: the direct2d platform plugin (the
    # windows one draws), style sheets, Markdown and ODF text, PDF, QMovie, the MDI area and
    # the calendar; and the graphics view, which only Qt Charts needs: back with the charts.
    -no-feature-direct2d1_1 -no-feature-style-stylesheet -no-feature-textmarkdownreader
    -no-feature-textmarkdownwriter -no-feature-textodfwriter -no-feature-pdf -no-feature-movie
    -no-feature-mdiarea -no-feature-calendarwidget -no-feature-graphicsview
)
cmake_options=(
    -G Ninja "-DCMAKE_TOOLCHAIN_FILE=$windows_toolchain"
    "-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$multiarch/cmake"
)

name=qt-$upstream-mingw-static
if cache_open "$name" "qt6-base $version ${options[*]} -- ${cmake_options[*]}"; then
    echo "Qt for Windows: $cache_prefix (built $(cat "$cache_stamp"))" >&2
    echo "$cache_prefix"
    exit 0
fi
echo "Qt for Windows: building $cache_prefix with $jobs jobs" >&2
start=$SECONDS

timed "source (apt-get source qt6-base=$version)" debian_source qt6-base "$version" "$cache_work/src"
source_dir=$(find "$cache_work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
mkdir -p "$cache_work/build"
cd "$cache_work/build"
timed configure logged configure \
    "$source_dir/configure" -prefix "$cache_prefix" "${options[@]}" -- "${cmake_options[@]}"
timed "build (ninja -j$jobs)" logged build ninja -j"$jobs"
timed install logged install ninja install
cd - >/dev/null
cache_close
echo "Qt for Windows: built in $((SECONDS - start)) s, $(du -sh "$cache_prefix" | cut -f1)" >&2
echo "$cache_prefix"
