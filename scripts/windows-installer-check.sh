#!/usr/bin/env bash
# The Windows installer under Wine, as a player meets it, in the Wine prefix in use:
#   1. SETUP_EXE run silently (/S): the programs in %LOCALAPPDATA%\Programs\Tolvan Viewer, the
#      Start-menu shortcut and the "Installed apps" entry;
#   2. the window started as the shortcut starts it (its target and start folder read from the
#      .lnk by scripts/read_shortcut.py, tested first by scripts/read_shortcut_test.py), on
#      the samples in C:\Sierra\HomeWorld\: it writes TolvanV.ini into the start folder and
#      keeps the game in the history; Games, opened and closed, leaves its place in the
#      window's preferences in the registry;
#   3. UPGRADE_SETUP_EXE, of the version VERSION, run silently over it: TolvanV.ini, the
#      history and the preferences as they were, the entry's version the new one;
#   4. the entry's QuietUninstallString: the programs, the shortcut and the entry gone,
#      TolvanV.ini, the history and the preferences as they were;
#   5. installed again and uninstalled as a player clicks it, twice: with the answer offered
#      to its question, which keeps those three, then with Yes, which removes them (and no
#      other file of that folder).
#
#   scripts/windows-installer-check.sh SETUP_EXE UPGRADE_SETUP_EXE VERSION LOG_FOLDER
#
# WINEPREFIX is a new prefix whose wineserver runs for the whole check; DISPLAY is an X server
# of the check's own. Every wait is for an event, with a time limit.
set -euo pipefail
# shellcheck source=scripts/wine_session.sh
source "$(dirname "$0")/../scripts/wine_session.sh"
wine_fixed_addresses "$0" "$@"
cd "$(dirname "$0")/.."
setup=$1
upgrade=$2
upgrade_version=$3
log=$4
mkdir -p "$log"
: "${WINEPREFIX:?}" "${DISPLAY:?}"

fail() {
    echo "!! the installer under Wine: $*" >&2
    exit 1
}
quiet_wine() { wine "$@" </dev/null 2>>"$log/wine.log"; }
# press WINDOW KEY COMMAND...: the key pressed in the window until COMMAND succeeds. Keys go to
# the active window: a click on the window's caption (its frame is drawn by Wine) makes it so,
# and a key that came before the click took is pressed again.
press() {
    local id=$1 key=$2 _ X Y WIDTH
    shift 2
    for _ in 1 2 3 4 5; do
        eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH)=')"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + 6)) click 1
        xdotool key --clearmodifiers "$key"
        wait_until 10 "$@" && return 0
    done
    fail "$key in $(xdotool getwindowname "$id") did not lead to: $*"
}

entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvan Viewer'
preferences='HKCU\Software\Tolvan Viewer\Tolvan Viewer'
# reg_value KEY NAME: the value's data, as reg query shows it; fails when there is none.
reg_value() {
    local out
    out=$(quiet_wine reg query "$1" /v "$2") || return 1
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p" <<<"${out//$'\r'/}" | head -n 1
}
has_key() { quiet_wine reg query "$1" >/dev/null; }
# The key's values, as reg export writes them (UTF-16), for comparing before and after.
export_key() {
    rm -f "$2"
    quiet_wine reg export "$1" "Z:$2" /y >/dev/null || fail "no key $1"
}
unix_path() { quiet_wine winepath -u "$1" | tr -d '\r'; }

user=$(id -un)
local_app="$WINEPREFIX/drive_c/users/$user/AppData/Local"
programs="$local_app/Programs/Tolvan Viewer"
data="$local_app/Tolvan Viewer"
shortcut="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tolvan Viewer.lnk"
installed=(tolvan-viewer.exe tolvan-stats.exe LICENSE.txt README.txt uninstall.exe)
game=$WINEPREFIX/drive_c/Sierra/HomeWorld
: >"$log/wine.log"

# The shortcut's reader, on shortcuts as Windows and Wine write them, before it is trusted.
python3 scripts/read_shortcut_test.py 2>"$log/read_shortcut_test.log" ||
    fail "scripts/read_shortcut_test.py: $(cat "$log/read_shortcut_test.log")"

for place in "$programs" "$data" "$shortcut"; do
    [ ! -e "$place" ] || fail "${place#"$WINEPREFIX"/} is there before the install"
done
! has_key "$entry" || fail "an Installed-apps entry is there before the install"

# Installed as the version given: the files, the shortcut and the entry.
check_installed() {
    local version=$1 file value
    for file in "${installed[@]}"; do
        [ -s "$programs/$file" ] || fail "no $file in %LOCALAPPDATA%\\Programs\\Tolvan Viewer"
    done
    [ -s "$shortcut" ] || fail "no Tolvan Viewer.lnk in the Start menu"
    [ -d "$data" ] || fail "no folder %LOCALAPPDATA%\\Tolvan Viewer"
    [ "$(reg_value "$entry" DisplayName)" = "Tolvan Viewer" ] || fail "the entry's DisplayName"
    value=$(reg_value "$entry" DisplayVersion) || fail "no DisplayVersion"
    [ "$value" = "$version" ] || fail "the entry's DisplayVersion is $value, not $version"
    value=$(reg_value "$entry" DisplayIcon) || fail "no DisplayIcon"
    [ -s "$(unix_path "${value%,0}")" ] || fail "the entry's icon $value is no file"
    value=$(reg_value "$entry" QuietUninstallString) || fail "no QuietUninstallString"
    [[ $value == '"'*'\uninstall.exe" /S' ]] || fail "QuietUninstallString $value"
    reg_value "$entry" UninstallString >/dev/null || fail "no UninstallString"
}

echo "-- the install, silent"
quiet_wine "$setup" /S || fail "$(basename "$setup") /S ended with status $?"
version=$(reg_value "$entry" DisplayVersion) || fail "no Installed-apps entry"
check_installed "$version"
echo "   version $version: ${installed[*]}, the shortcut and the entry"

echo "-- the window, started as the shortcut starts it"
read_shortcut() { python3 scripts/read_shortcut.py "$shortcut" | sed -n "s/^$1: //p"; }
target=$(read_shortcut target)
start_folder=$(read_shortcut start)
[ -n "$target" ] || fail "the shortcut has no target"
[ -n "$start_folder" ] || fail "the shortcut has no start folder"
arguments=$(read_shortcut arguments)
[ -z "$arguments" ] || fail "the shortcut gives arguments: $arguments"
start_unix=$(unix_path "$start_folder")
[ "$start_unix" -ef "$data" ] || fail "the shortcut starts in $start_folder"
[ ! -e "$start_unix/TolvanV.ini" ] || fail "TolvanV.ini is there before the first run"
rm -rf "$game"
mkdir -p "$game"
cp samples/Game_End_Stats.txt samples/Ann_DIED_STATS.txt samples/Zed_DIED_STATS.txt "$game/"
(cd "$start_unix" && exec wine "$target" </dev/null >>"$log/viewer.log" 2>&1) &
viewer=$!
kept_games() { (cd "$start_unix" && quiet_wine "$programs/tolvan-stats.exe" --games); }
keeps_the_game() { grep -q ',game,Game_End_Stats\.txt,' <<<"$(kept_games)"; }
wait_until 60 has_window '^Tolvan Viewer' || fail "no window from the shortcut's target"
main=$(window_named '^Tolvan Viewer')
wait_until 30 test -s "$start_unix/TolvanV.ini" || fail "no TolvanV.ini in the start folder"
wait_until 30 keeps_the_game || fail "the game was not kept: $(kept_games)"
press "$main" ctrl+h has_window '^Games$'
# Both windows closed as Windows closes them at a log-off (WM_CLOSE): Games keeps its place.
quiet_wine taskkill /im tolvan-viewer.exe >/dev/null || fail "taskkill found no tolvan-viewer.exe"
status=0
wait "$viewer" || status=$?
[ "$status" -eq 0 ] || fail "tolvan-viewer.exe ended with status $status"
printf 'PATH: C:\\Sierra\\HomeWorld\\\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n' >"$log/ini.expected"
cmp -s "$log/ini.expected" "$data/TolvanV.ini" || fail "TolvanV.ini: $(cat -A "$data/TolvanV.ini")"
[ -s "$data/history.sqlite" ] || fail "no history beside TolvanV.ini"
reg_value "$preferences\GamesWindow" geometry >/dev/null || fail "no place of Games under $preferences"
# What the player has, to be found again after the upgrade and the uninstall.
cp "$data/TolvanV.ini" "$log/ini.before"
cp "$data/history.sqlite" "$log/history.before"
kept_games >"$log/games.before"
export_key "$preferences" "$log/preferences.before.reg"
echo "   $target in $start_folder: TolvanV.ini, the history ($(($(wc -l <"$log/games.before") - 1)) files kept) and the preferences"

still_kept() {
    cmp -s "$log/ini.before" "$data/TolvanV.ini" || fail "TolvanV.ini changed $1: $(cat -A "$data/TolvanV.ini")"
    cmp -s "$log/history.before" "$data/history.sqlite" || fail "the history changed $1"
    export_key "$preferences" "$log/preferences.now.reg"
    cmp -s "$log/preferences.before.reg" "$log/preferences.now.reg" || fail "the preferences changed $1"
}

echo "-- the upgrade to $upgrade_version, silent"
[ "$upgrade_version" != "$version" ] || fail "the upgrade has the version installed"
quiet_wine "$upgrade" /S || fail "$(basename "$upgrade") /S ended with status $?"
check_installed "$upgrade_version"
still_kept "by the upgrade"
kept_games | cmp -s - "$log/games.before" || fail "the upgraded tolvan-stats.exe --games: $(kept_games)"
echo "   version $upgrade_version; TolvanV.ini, the history and the preferences as they were"

echo "-- the uninstall, silent, as Installed apps runs it"
quiet=$(reg_value "$entry" QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
# The uninstaller runs a copy of itself from the temporary folder and ends at once; the copy
# removes the programs' folder last, then ends.
quiet_wine "$uninstaller" /S || fail "$quiet ended with status $?"
copy_running() {
    local pid
    for pid in $(pgrep -f '\\~nsu[^\\]*\.tmp\\Un\.exe' || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
    done
    return 1
}
uninstaller_ended() { ! copy_running; }
wait_until 60 test ! -e "$programs" || fail "the programs' folder is still there: $(ls "$programs")"
wait_until 30 uninstaller_ended || fail "the uninstaller did not end"
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
! has_key "$entry" || fail "the Installed-apps entry is still there"
still_kept "by the uninstall"
echo "   the programs, the shortcut and the entry gone; TolvanV.ini, the history and the preferences kept"

# An uninstall as a player clicks it: Uninstall on its first page, then the answer to its
# question (Return takes the answer offered), then Close.
uninstaller_title='^Tolvan Viewer [0-9.]+ Uninstall'
shown_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        xdotool getwindowname "$id"
    done | paste -sd '|'
}
# The question is the uninstaller's second window of that name.
question() { xdotool search --onlyvisible --name "$uninstaller_title" 2>/dev/null | grep -vx "$page" | head -n 1; }
has_question() { [ -n "$(question)" ]; }
no_question() { [ -z "$(question)" ]; }
uninstaller_gone() { ! has_window "$uninstaller_title"; }
uninstall_answering() {
    local answer=$1 uninstaller
    quiet_wine "$setup" /S || fail "$(basename "$setup") /S ended with status $?"
    check_installed "$version"
    uninstaller=$(reg_value "$entry" UninstallString)
    uninstaller=${uninstaller#\"}
    quiet_wine "${uninstaller%\"}" || fail "the uninstaller ended with status $?"
    wait_until 30 has_window "$uninstaller_title" || fail "no uninstaller window among: $(shown_windows)"
    page=$(window_named "$uninstaller_title")
    press "$page" Return has_question
    press "$(question)" "$answer" no_question
    wait_until 60 test ! -e "$programs" || fail "the programs' folder is still there: $(ls "$programs")"
    press "$page" Return uninstaller_gone
    wait_until 30 uninstaller_ended || fail "the uninstaller did not end"
    [ ! -e "$shortcut" ] || fail "the shortcut is still there"
    ! has_key "$entry" || fail "the Installed-apps entry is still there"
}

echo "-- installed again, and uninstalled with the answer offered"
uninstall_answering Return
still_kept "by the uninstall's answer offered"
echo "   TolvanV.ini, the history and the preferences kept"

echo "-- installed again, and uninstalled with Yes"
# A file of the player's own in that folder, which no answer removes.
printf 'my own\r\n' >"$data/notes.txt"
uninstall_answering y
left=$(find "$data" -mindepth 1 -printf '%P ')
[ "$left" = "notes.txt " ] || fail "after Yes, %LOCALAPPDATA%\\Tolvan Viewer holds: $left"
! has_key 'HKCU\Software\Tolvan Viewer' || fail "the preferences are still there after Yes"
echo "   TolvanV.ini, the history and the preferences gone, the player's own file kept"
