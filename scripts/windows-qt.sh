#!/usr/bin/env bash
# Builds a static Qt 6.8 for 64-bit Windows with MinGW-w64, with Qt Charts, from Debian's
# sources of the next release ($newer_release in scripts/windows_cache.sh): this release's Qt
# Charts source cannot be fetched. Prints that Qt's folder alone on standard output, and the
# folder of the Linux host tools it was built with on the second line (what it does goes to
# standard error). Two folders of ~/.cache/tolvan-viewer:
#   qt-host-<version>-<hash>          moc, rcc, uic, syncqt and the rest of Qt's own build
#                                     tools for Linux, from the same qt6-base source: a cross
#                                     build of Qt 6 needs host tools of its own version
#   qt-<version>-mingw-static-<hash>  qt6-base, then qt6-charts built against it
# A complete folder (its stamp written last) is used as it is; any other is built again.
#
# Only what the program uses: Core, Gui, Widgets, Test for the tests, and Charts with the bar
# and line series, with the bundled zlib, libpng, FreeType, HarfBuzz and PCRE2 and the windows
# and offscreen platform plugins. Debian's "+dfsg" source leaves out wintab (so no tablet
# events) and the bundled SQLite (so no Qt SQL, which the program does not use anyway).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
# shellcheck source=scripts/windows_cache.sh
source scripts/windows_cache.sh

# The versions of $newer_release's source packages.
qt_base_version=6.8.2+dfsg-9+deb13u2
qt_charts_version=6.8.2-2
# Qt 6.8's windows platform plugin needs newer UI Automation headers than this release's
# MinGW-w64 has; those four headers are taken from this version of the mingw-w64 source.
mingw_headers_version=12.0.0-5

install_missing g++-mingw-w64-x86-64-posix g++ dpkg-dev cmake ninja-build bzip2 xz-utils >&2
# CMAKE_BUILD_PARALLEL_LEVEL caps the jobs as in every script; at most 8, since other builds
# share the machine.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8

upstream=${qt_base_version%%+*}
upstream=${upstream%%-*}

host=$(scripts/windows-qt-host.sh "$qt_base_version")

options=(
    -release -static -static-runtime -xplatform win32-g++ -qt-host-path "$host"
    -nomake tests -nomake examples
    # Batches of files compiled as one: the build takes about half the time.
    -unity-build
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
    # What the program never uses: the direct2d platform plugin (the windows one draws),
    # Markdown and ODF text, PDF, QMovie, the MDI area and the calendar. Style sheets stay,
    # since the windows11 style does not build without them; the graphics view stays for
    # Qt Charts.
    -no-feature-direct2d1_1 -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-textodfwriter -no-feature-pdf -no-feature-movie -no-feature-mdiarea
    -no-feature-calendarwidget
    # Nor qmake, which the host tools were built without.
    -no-feature-qmake
    # MinGW's GCC 12 stops with an internal compiler error on -fstack-clash-protection, and
    # -fstack-protector-strong would make every program link libssp.
    -no-feature-stack_clash_protection -no-feature-stack_protector
)
uia_headers=(uiautomation.h uiautomationclient.h uiautomationcore.h uiautomationcoreapi.h)
charts_options=(
    # The program draws bar, line and scatter series on value and category axes, nothing
    # else. The pie and area series stay: the bar series' model mapper and the chart's
    # presenter include their headers.
    -no-feature-charts-spline-chart -no-feature-charts-boxplot-chart
    -no-feature-charts-candlestick-chart
    -- -DQT_UNITY_BUILD=ON
)

name=qt-$upstream-mingw-static
# The host tools are named by their folder, whose name holds their own key.
key="qt6-base $qt_base_version ${options[*]//"$host"/<host>}"
key+=", mingw-w64 $mingw_headers_version ${uia_headers[*]}"
key+=", qt6-charts $qt_charts_version ${charts_options[*]}, $(basename "$host")"
if cache_open "$name" "$key"; then
    echo "Qt for Windows: $cache_prefix (built $(cat "$cache_stamp"))" >&2
    printf '%s\n%s\n' "$cache_prefix" "$host"
    exit 0
fi
echo "Qt for Windows: building $cache_prefix with $jobs jobs" >&2
start=$SECONDS

# Put first on the include path, before MinGW's own.
timed "source (apt-get source --download-only mingw-w64=$mingw_headers_version)" \
    debian_source_files mingw-w64 "$mingw_headers_version" "$cache_work/mingw"
mkdir -p "$cache_work/uia"
tar -xjf "$cache_work"/mingw/mingw-w64_*.orig.tar.bz2 -C "$cache_work/uia" --strip-components=3 \
    --wildcards "${uia_headers[@]/#/*/mingw-w64-headers/include/}"
cmake_options=(
    -G Ninja "-DCMAKE_TOOLCHAIN_FILE=$windows_toolchain"
    "-DCMAKE_C_FLAGS=-I$cache_work/uia" "-DCMAKE_CXX_FLAGS=-I$cache_work/uia"
)

source_dir=$(qt_base_source "$qt_base_version" "$cache_work/src")
mkdir -p "$cache_work/build"
(
    cd "$cache_work/build"
    timed configure logged configure \
        "$source_dir/configure" -prefix "$cache_prefix" "${options[@]}" -- "${cmake_options[@]}"
    timed "build (ninja -j$jobs)" logged build ninja -j"$jobs"
    timed install logged install ninja install
)

timed "source (apt-get source qt6-charts=$qt_charts_version)" \
    debian_source qt6-charts "$qt_charts_version" "$cache_work/charts-src"
charts_source=$(find "$cache_work/charts-src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-charts-*')
mkdir -p "$cache_work/charts-build"
(
    cd "$cache_work/charts-build"
    timed "configure Qt Charts" logged charts-configure \
        "$cache_prefix/bin/qt-configure-module" "$charts_source" "${charts_options[@]}"
    timed "build Qt Charts (ninja -j$jobs)" logged charts-build ninja -j"$jobs"
    timed "install Qt Charts" logged charts-install ninja install
)
cache_close
echo "Qt for Windows: built in $((SECONDS - start)) s, $(du -sh "$cache_prefix" | cut -f1)" >&2
printf '%s\n%s\n' "$cache_prefix" "$host"
