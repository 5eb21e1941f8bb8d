#!/usr/bin/env bash
# The real tolvan-viewer.exe under Wine, as a player meets it, started from the folder of the
# unpacked release zip:
#   1. its first run, on the samples in the game's usual folder C:\Sierra\HomeWorld\: the
#      caption, the TolvanV.ini it writes, the RU table, the Damage button and Refresh (each
#      table saved with Ctrl+S through Windows' own file dialog, and compared byte for byte
#      with its hand-checked CSV in tests/data/app), Games (Ctrl+H), the Chart of This Table
#      (Ctrl+G) and Players with every player in its chart (Ctrl+Shift+H), Quit (Ctrl+Q);
#   2. at twice the scale (the display at 192 dots per inch, as Windows at 200 %): the window,
#      Games and the two charts again; then a new Game_End_Stats.txt written into the game's
#      folder, which the window keeps, as tolvan-stats.exe --games then lists, and shows, as
#      its saved table equals tolvan-stats.exe --csv of the new file.
# Screenshots of each step go into the shots folder (main, damage, games, chart, players,
# main-2x, games-2x, chart-2x, players-2x, new-game). Moves the mouse and types into the X
# display given.
#
#   scripts/windows-window-check.sh APP_FOLDER SHOTS_FOLDER
#
# APP_FOLDER is the unpacked folder inside WINEPREFIX, whose wineserver runs for the whole
# check; DISPLAY is an X server of the check's own. Every wait has a time limit.
set -euo pipefail
# shellcheck source=scripts/wine_session.sh
source "$(dirname "$0")/../scripts/wine_session.sh"
wine_fixed_addresses "$0" "$@"
cd "$(dirname "$0")/.."
root=$PWD
app=$1
shots=$2
mkdir -p "$shots"
: "${WINEPREFIX:?}" "${DISPLAY:?}"

fail() {
    echo "!! the window under Wine: $*" >&2
    exit 1
}
no_window() { [ -z "$(window_named "$1")" ]; }
wait_window() {
    wait_until "$2" has_window "$1" || fail "no window named /$1/ after $2 s"
    window_named "$1"
}

# A screenshot of the window once two in a row are alike (it has drawn itself).
shot() {
    local id=$1 name=$2
    local last=$shots/.last.png file=$shots/$name.png tries=0
    import -window "$id" -define png:exclude-chunk=date,time "$last"
    while :; do
        sleep 0.3
        import -window "$id" -define png:exclude-chunk=date,time "$file"
        cmp -s "$last" "$file" && break
        mv "$file" "$last"
        tries=$((tries + 1))
        [ "$tries" -lt 30 ] || fail "the window $name never stopped changing"
    done
    rm -f "$last"
    echo "   $name.png: $(identify -format '%wx%h' "$file")"
}

# The window's own frame is drawn by Wine; a click on its caption makes it the active window,
# which then takes the keys.
activate() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 6)) click 1
    sleep 0.3
}
# A click at a place of the main window's client area (555 x 269 pixels at scale 1, under the
# menu bar, its bottom on the frame's bottom border), in pixels at scale 1.
click_client() {
    local id=$1 x=$2 y=$3 scale=$4 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$id")"
    local border top
    border=$(((WIDTH - 555 * scale) / 2))
    top=$((Y + HEIGHT - border - 269 * scale))
    xdotool mousemove $((X + border + x * scale)) $((top + y * scale)) click 1
    sleep 0.3
}
# The table on show, saved with Ctrl+S and the file dialog's suggestion (the file's name and
# the view's, in the game's folder), compared with the CSV expected; the saved file is
# removed, so that the next save of the same table asks no question.
save_table() {
    local main=$1 name=$2 expected=$3 dialog
    rm -f "$game/$name"
    activate "$main"
    xdotool key --clearmodifiers ctrl+s
    dialog=$(wait_window '^Save Table as CSV$' 30)
    activate "$dialog"
    xdotool key --clearmodifiers Return
    wait_until 30 test -e "$game/$name" || fail "Save Table as CSV wrote no $name"
    wait_until 10 no_window '^Save Table as CSV$' || fail "the file dialog stayed open"
    cmp "$game/$name" "$expected" >&2 || fail "$name is not $(basename "$expected")"
    rm -f "$game/$name"
}

viewer_pid=
start_viewer() {
    (cd "$app" && exec wine tolvan-viewer.exe </dev/null >>"$shots/viewer.log" 2>&1) &
    viewer_pid=$!
}
quit_viewer() {
    activate "$1"
    xdotool key --clearmodifiers ctrl+q
    local status=0
    wait_until 30 no_window '^Tolvan Viewer' || fail "Ctrl+Q did not close the window"
    wait "$viewer_pid" || status=$?
    [ "$status" -eq 0 ] || fail "tolvan-viewer.exe ended with status $status"
}
# The display's dots per inch, as Windows' scale sets them; read at a program's start.
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >/dev/null 2>&1
}
kept_games() { (cd "$app" && wine tolvan-stats.exe --games </dev/null 2>&1); }
# A window of the main window's opened by its keys, shown (after the keys given last, if
# any), and closed with Escape. It is made the active window first: under Wine, with no
# window manager, Games has been seen to open inactive, taking no keys.
look_at() {
    local main=$1 keys=$2 title=$3 name=$4 then=${5:-} id
    activate "$main"
    xdotool key --clearmodifiers "$keys"
    id=$(wait_window "^$title\$" 30)
    activate "$id"
    [ -z "$then" ] || xdotool key --clearmodifiers "$then"
    shot "$id" "$name"
    xdotool key --clearmodifiers Escape
    wait_until 10 no_window "^$title\$" || fail "Escape did not close $title"
}

game=$WINEPREFIX/drive_c/Sierra/HomeWorld
history="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Tolvan Viewer/history.sqlite"
rm -rf "$game"
mkdir -p "$game"
cp samples/Game_End_Stats.txt samples/Ann_DIED_STATS.txt samples/Zed_DIED_STATS.txt "$game/"
[ ! -e "$app/TolvanV.ini" ] || fail "TolvanV.ini is there before the first run"
[ ! -e "$history" ] || fail "a history is there before the first run"
: >"$shots/viewer.log"

echo "-- first run, scale 1"
set_dpi 96
start_viewer
main=$(wait_window '^Tolvan Viewer' 60)
caption=$(xdotool getwindowname "$main")
[ "$caption" = 'Tolvan Viewer v1.2  \Game_End_Stats.txt' ] || fail "caption \"$caption\""
wait_until 10 test -s "$app/TolvanV.ini" || fail "the first run wrote no TolvanV.ini"
printf 'PATH: C:\\Sierra\\HomeWorld\\\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n' \
    >"$shots/.ini"
cmp -s "$shots/.ini" "$app/TolvanV.ini" || fail "TolvanV.ini of the first run: $(cat -A "$app/TolvanV.ini")"
rm -f "$shots/.ini"
shot "$main" main
golden=$root/tests/data/app
save_table "$main" Game_End_Stats-ru.csv "$golden/game_end_ru.csv"
click_client "$main" 32 36 1  # Damage, 0 360 975 375 twips
shot "$main" damage
save_table "$main" Game_End_Stats-damage.csv "$golden/game_end_damage.csv"
click_client "$main" 428 60 1  # Refresh, 6000 720 855 375 twips
save_table "$main" Game_End_Stats-damage.csv "$golden/game_end_damage.csv"
look_at "$main" ctrl+h Games games
look_at "$main" ctrl+g Chart chart
look_at "$main" ctrl+shift+h Players players ctrl+a  # every player in the chart
quit_viewer "$main"
[ -s "$history" ] || fail "no history at %LOCALAPPDATA%\\Tolvan Viewer\\history.sqlite"

echo "-- second run, scale 2; a new game"
set_dpi 192
start_viewer
main=$(wait_window '^Tolvan Viewer' 60)
shot "$main" main-2x
look_at "$main" ctrl+h Games games-2x
look_at "$main" ctrl+g Chart chart-2x
look_at "$main" ctrl+shift+h Players players-2x ctrl+a
# A new game ends: the game writes its file anew, by a rename over the old one.
printf '%s\r\n' "Homeworld End Game Statistics" "Number Of Players: 2" "" \
    "Player Name: Wren" "Time Of Death: 0" "RU's Started: 3000" "RU's Collected: 6400" \
    "RU's Spent: 7100" "Current RU's: 2300" "" \
    "Player Name: Basil" "Time Of Death: 1630" "RU's Started: 3000" "RU's Collected: 2900" \
    "RU's Spent: 5200" "Current RU's: 700" "End Of Statistics" >"$game/Game_End_Stats.new"
mv "$game/Game_End_Stats.new" "$game/Game_End_Stats.txt"
kept_new_game() { grep -qE '^[0-9]+,game,Game_End_Stats\.txt,[^,]*,[^,]*,2,Wren; Basil,' <<<"$(kept_games)"; }
wait_until 30 kept_new_game || fail "the new game was not kept: $(kept_games)"
[ "$(kept_games | grep -c ',Game_End_Stats\.txt,')" -eq 2 ] ||
    fail "the first game is no longer kept: $(kept_games)"
(cd "$app" && wine tolvan-stats.exe --csv ru 'C:\Sierra\HomeWorld\Game_End_Stats.txt' \
    </dev/null >"$shots/new-game.csv")
grep -q '^Basil,' "$shots/new-game.csv" || fail "tolvan-stats.exe --csv of the new game: $(cat "$shots/new-game.csv")"
save_table "$main" Game_End_Stats-ru.csv "$shots/new-game.csv"
shot "$main" new-game
quit_viewer "$main"
set_dpi 96
echo "   kept: $(kept_games | tail -n +2 | cut -d, -f2,3,7 | paste -sd'|')"
