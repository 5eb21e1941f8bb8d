#!/usr/bin/env bash
# Makes the Windows installer (data/windows/installer.nsi, with Debian's makensis) of the
# release folder given, the one that the zip holds, and prints its path.
#
#   scripts/windows-installer.sh FOLDER VERSION ICON SETUP_EXE
#
# VERSION is three numbers (as the project's); ICON is the programs' tolvan-viewer.ico, made by
# the Windows build.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 FOLDER VERSION ICON SETUP_EXE" >&2; exit 2; }
folder=$(readlink -f "$1")
version=$2
icon=$(readlink -f "$3")
setup=$(readlink -m "$4")
cd "$(dirname "$0")/.."
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
install_missing nsis >&2

[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "version \"$version\" is not three numbers" >&2; exit 2; }
for file in tolvan-viewer.exe tolvan-stats.exe LICENSE.txt README.txt; do
    [ -f "$folder/$file" ] || { echo "no $file in $folder" >&2; exit 1; }
done
mkdir -p "$(dirname "$setup")"
rm -f "$setup"
# makensis takes Windows' separators in File, and reads the paths given as they are.
makensis -V2 -WX -NOCD -DVERSION="$version" -DFILES="$folder" -DICON="$icon" \
    -DOUTFILE="$setup" data/windows/installer.nsi >&2
echo "$setup"
