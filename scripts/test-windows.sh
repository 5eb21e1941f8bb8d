#!/usr/bin/env bash
# The Windows check. Cross-builds the whole program for 64-bit Windows with MinGW-w64 against
# the static Qt and the libraries of scripts/windows-qt.sh and scripts/windows-deps.sh (built
# once into ~/.cache/tolvan-viewer, reused after), with the history and the charts,
# then:
#   - checks that both programs need no DLL but Windows' own, that tolvan-viewer.exe is a
#     window program and tolvan-stats.exe a console program without Qt, and their icon and
#     version information;
#   - writes the release zip and the installer (scripts/package-windows.sh);
#   - runs every test under Wine, the window tests on Qt's offscreen platform;
#   - compares tolvan-stats.exe --csv of the samples, also under names beyond ASCII, byte for
#     byte with the hand-checked files in tests/data/app;
#   - unpacks the zip into a Wine prefix of a player's own and checks the real window there
#     (scripts/windows-window-check.sh), with screenshots in build/windows/window;
#   - installs, upgrades and uninstalls with the installer in a third new prefix, the window
#     started from the shortcut in between (scripts/windows-installer-check.sh).
# The Wine prefixes are made anew on every run, each with one wineserver for the whole run;
# Wine draws into an X server of the check's own. Installs what is missing with apt-get
# (through sudo when not root). Everything it makes stays in build/windows and dist.
set -euo pipefail
# shellcheck source=scripts/wine_session.sh
source "$(dirname "$0")/../scripts/wine_session.sh"
wine_fixed_addresses "$0" "$@"
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
start=$SECONDS
step() { echo "== $* (at $((SECONDS - start)) s)"; }

packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build pkg-config
    dpkg-dev tcl googletest icoutils zip unzip
    wine wine64 fonts-wine xvfb xdotool imagemagick nsis python3 procps
)
install_missing "${packages[@]}"
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the jobs as in scripts/test.sh; never more than 4.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
[ "$jobs" -le 4 ] || jobs=4

step "Windows build"
project=$(scripts/windows-build.sh)
viewer=$project/src/app/tolvan-viewer.exe
stats=$project/src/app/tolvan-stats.exe

step "the release zip and the installer"
releases=$(scripts/package-windows.sh "$project")
zip=${releases%%$'\n'*}
setup=${releases#*$'\n'}
echo "$(du -k "$zip" | cut -f1) KiB: ${zip#"$root"/}"
echo "$(du -k "$setup" | cut -f1) KiB: ${setup#"$root"/}"

step "Wine"
work=$root/build/windows
wine_session "$work"
prefixes=("$work/wine" "$work/wine-player" "$work/wine-installer")

step "the programs: DLLs, kind, resources"
new_prefix "${prefixes[0]}"
system32=$WINEPREFIX/drive_c/windows/system32
failed=0
for exe in "$viewer" "$stats"; do
    name=${exe##*/}
    # Every DLL it needs is one that Windows brings: Wine's system32 holds them all, but for
    # the API sets (api-ms-win-...), which are names the system's loader resolves.
    while read -r dll; do
        if [ ! -e "$system32/${dll,,}" ] && [[ ${dll,,} != api-ms-win-* ]]; then
            echo "!! $name needs $dll, which Windows does not bring" >&2
            failed=1
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
    # Its icon (the six sizes of data/icons) and its version.
    [ "$(wrestool -l --type=3 "$exe" | wc -l)" -eq 6 ] || { echo "!! $name has not the six icons" >&2; failed=1; }
    version=$(wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' '\n')
    for part in "Tolvan Viewer" "$name" "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$project/CMakeCache.txt")"; do
        grep -qxF "$part" <<<"$version" || { echo "!! $name: no \"$part\" in its version information" >&2; failed=1; }
    done
done
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem\s*[0-9a-f]*\s*//p'; }
[ "$(subsystem "$viewer")" = "(Windows GUI)" ] || { echo "!! tolvan-viewer.exe is no window program" >&2; failed=1; }
[ "$(subsystem "$stats")" = "(Windows CUI)" ] || { echo "!! tolvan-stats.exe is no console program" >&2; failed=1; }
# Qt is linked in whole, so its own texts show where it is: in the viewer, not in its twin.
grep -q "QObject::connect" "$viewer" || { echo "!! no Qt found in tolvan-viewer.exe" >&2; failed=1; }
! grep -q "QObject::connect" "$stats" || { echo "!! tolvan-stats.exe holds Qt" >&2; failed=1; }
[ "$failed" -eq 0 ] || exit 1
echo "both need only Windows' own DLLs; the viewer is a window program, the stats a console one"

step "tests under Wine"
# The first program that draws on Wine's desktop starts the desktop's process, which inherits
# its standard error; ctest then waits for that pipe to close, which is only once the desktop
# has been unused for a while.
wine_keep_desktop
# No test runs twice: a failure is a failure.
ctest --test-dir "$project" --output-on-failure -j "$jobs" --timeout 300

step "the command line's CSV under Wine"
samples=Z:$root/samples  # the root folder is drive Z: under Wine
golden=$root/tests/data/app
csv=$work/csv
rm -rf "$csv"
mkdir -p "$csv/Игры"
# Each golden file with the arguments that give it, as in tests/app/cli_test.cpp; {samples}
# stands for the samples folder.
cases=(
    "game_end_ru.csv|--csv 0 {samples}/Game_End_Stats.txt"
    "game_end_ru_scattered.csv|--csv ru {samples}/Game_End_Stats.txt --map Scattered"
    "game_end_damage.csv|--csv 1 {samples}/Game_End_Stats.txt"
    "zed_ru_talas.csv|--map Talas --csv ru {samples}/Zed_DIED_STATS.txt"
    "game_end_acquired-cap.csv|--csv 2 {samples}/Game_End_Stats.txt"
    "game_end_acquired-corvettes.csv|--csv acquired-corvettes {samples}/Game_End_Stats.txt"
    "game_end_acquired-fighters.csv|--csv 4 {samples}/Game_End_Stats.txt"
    "game_end_acquired-noncombat.csv|--csv acquired-noncombat {samples}/Game_End_Stats.txt"
    "game_end_killed-cap.csv|--csv killed-cap {samples}/Game_End_Stats.txt"
    "game_end_killed-corvettes.csv|--csv 7 {samples}/Game_End_Stats.txt"
    "game_end_killed-fighters.csv|--csv killed-fighters {samples}/Game_End_Stats.txt"
    "game_end_killed-noncombat.csv|--csv 9 {samples}/Game_End_Stats.txt"
    "game_end_lost-cap.csv|--csv 10 {samples}/Game_End_Stats.txt"
    "game_end_lost-corvettes.csv|--csv lost-corvettes {samples}/Game_End_Stats.txt"
    "game_end_lost-fighters.csv|--csv 12 {samples}/Game_End_Stats.txt"
    "game_end_lost-noncombat.csv|--csv lost-noncombat {samples}/Game_End_Stats.txt"
    # Names beyond ASCII, given relative to the working directory: one that the ANSI code
    # page holds, and two that it does not.
    "zed_ru_talas.csv|--csv ru André_DIED_STATS.txt --map Talas"
    "zed_ru_talas.csv|--csv ru Łukasz_DIED_STATS.txt --map Talas"
    "zed_ru_talas.csv|--csv ru Игры/Дмитрий_DIED_STATS.txt --map Talas"
)
for name in André_DIED_STATS.txt Łukasz_DIED_STATS.txt Игры/Дмитрий_DIED_STATS.txt; do
    cp samples/Zed_DIED_STATS.txt "$csv/$name"
done
failed=0
for c in "${cases[@]}"; do
    expected=${c%%|*}
    read -r -a args <<<"${c#*|}"
    args=("${args[@]//\{samples\}/$samples}")
    status=0
    (cd "$csv" && wine "$stats" "${args[@]}" >"$work/csv.out" 2>"$work/csv.err" </dev/null) ||
        status=$?
    if [ "$status" -ne 0 ] || [ -s "$work/csv.err" ] || ! cmp -s "$work/csv.out" "$golden/$expected"; then
        failed=$((failed + 1))
        echo "!! ${args[*]}: status $status, expected $expected" >&2
        cat "$work/csv.err" >&2
        cmp "$work/csv.out" "$golden/$expected" >&2 || true
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "$failed of ${#cases[@]} outputs differ from their golden files" >&2
    exit 1
fi
echo "all ${#cases[@]} outputs equal their golden files"

step "the release zip in a player's new Wine prefix, and the window there"
new_prefix "${prefixes[1]}"
documents="$WINEPREFIX/drive_c/users/$(id -un)/Documents"
mkdir -p "$documents"
unzip -q "$zip" -d "$documents"
app=$documents/$(basename "$zip" .zip)
scripts/windows-window-check.sh "$app" "$work/window"

step "the installer in a new Wine prefix: install, the window from the shortcut, upgrade, uninstall"
# The upgrade: a later version made from the zip's own files.
IFS=. read -r major minor patch <<<"$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$project/CMakeCache.txt")"
upgrade_version=$major.$minor.$((patch + 1))
rm -rf "$work/upgrade"
unzip -q "$zip" -d "$work/upgrade"
upgrade=$(scripts/windows-installer.sh "$work/upgrade/$(basename "$zip" .zip)" "$upgrade_version" \
    "$project/src/app/tolvan-viewer.ico" "$work/upgrade/tolvan-viewer-$upgrade_version-windows-x64-setup.exe")
new_prefix "${prefixes[2]}"
scripts/windows-installer-check.sh "$setup" "$upgrade" "$upgrade_version" "$work/installer"

echo "Windows checks passed in $((SECONDS - start)) s."
