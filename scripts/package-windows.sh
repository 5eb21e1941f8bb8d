#!/usr/bin/env bash
# Writes the releases for players on Windows, from the same stripped programs:
#   dist/tolvan-viewer-<version>-windows-x64.zip, one folder with tolvan-viewer.exe,
#     tolvan-stats.exe, LICENSE.txt and README.txt (from data/windows/README.txt), the texts
#     with CR LF line ends;
#   dist/tolvan-viewer-<version>-windows-x64-setup.exe, the installer of those same files
#     (scripts/windows-installer.sh).
# Builds the Windows programs first with scripts/windows-build.sh (into the folder given,
# build/windows/project by default); prints the zip's path, then the installer's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
install_missing zip binutils-mingw-w64-x86-64 nsis >&2

build=$(scripts/windows-build.sh "$@")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=tolvan-viewer-$version-windows-x64
stage=$root/build/windows/package
rm -rf "$stage"
mkdir -p "$stage/$name" "$root/dist"
for program in tolvan-viewer tolvan-stats; do
    x86_64-w64-mingw32-strip -o "$stage/$name/$program.exe" "$build/src/app/$program.exe"
done
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf LICENSE "$stage/$name/LICENSE.txt"
sed "s/@VERSION@/$version/g" data/windows/README.txt >"$stage/README.in"
crlf "$stage/README.in" "$stage/$name/README.txt"
zip=$root/dist/$name.zip
rm -f "$zip"
(cd "$stage" && zip -q -r -X -9 "$zip" "$name")
echo "$(du -k "$zip" | cut -f1) KiB: $zip" >&2
setup=$(scripts/windows-installer.sh "$stage/$name" "$version" "$build/src/app/tolvan-viewer.ico" \
    "$root/dist/$name-setup.exe")
echo "$(du -k "$setup" | cut -f1) KiB: $setup" >&2
echo "$zip"
echo "$setup"
