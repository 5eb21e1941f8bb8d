#!/usr/bin/env bash
# Writes dist/tolvan-viewer_<version>_amd64.deb with Debian's own tools: dpkg-buildpackage
# -us -uc -b on a copy of the clone in build/deb, so that the clone itself stays as it was.
# The .buildinfo and .changes that come with it go to dist/ too (lintian reads the .changes).
# The version is debian/changelog's, which scripts/check-deb.sh holds to CMakeLists.txt's.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
install_missing dpkg-dev debhelper

root=$PWD
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
work=$root/build/deb
copy=$work/tolvan-viewer-$version

# What the build needs, as debian/control's Build-Depends says, through apt.
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing the build dependencies of debian/control"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get build-dep -y -q --no-install-recommends "$root"
fi

# The files of the clone as git sees them: tracked ones and new ones not ignored, so that a
# change not yet committed is packaged too, and nothing of build/ or dist/.
rm -rf "$work"
mkdir -p "$copy"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar -cf - --null --no-recursion -T - | tar -xf - -C "$copy"
else
    tar -cf - --exclude=./build --exclude=./dist --exclude=./.git . | tar -xf - -C "$copy"
fi

# noautodbgsym: the one package a player installs, without the debug symbols' package.
echo "-- dpkg-buildpackage -us -uc -b in ${work#"$root"/} (log: ${work#"$root"/}/build.log)"
if ! (cd "$copy" && DEB_BUILD_OPTIONS="noautodbgsym ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc -b -j"$jobs") >"$work/build.log" 2>&1; then
    echo "dpkg-buildpackage failed; the end of ${work#"$root"/}/build.log:" >&2
    tail -n 60 "$work/build.log" >&2
    exit 1
fi

mkdir -p dist
name=tolvan-viewer_${version}_$arch
rm -f "dist/$name.deb" "dist/$name.buildinfo" "dist/$name.changes"
mv "$work/$name.deb" "$work/$name.buildinfo" "$work/$name.changes" dist/
rm -rf "$copy"
echo "dist/$name.deb"
