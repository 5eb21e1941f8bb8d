# shellcheck shell=bash
# Sourced by scripts/test-windows.sh and bench/startup_wine.sh: Wine as the Windows check runs
# it, apart from the user's own.
#
#   wine_session WORK   quiet Wine, a home of its own in WORK/home, and an X server of its own
#                       (DISPLAY); both it and every prefix made are stopped when the script ends
#   new_prefix DIR      a new Wine prefix in DIR, made the one in use (WINEPREFIX), with one
#                       wineserver kept for the whole run
#   wine_keep_desktop   keeps the prefix's desktop in use from then on, so it is not started
#                       again by a later program, nor held by one
#   wine_fixed_addresses "$0" "$@"
#                       the script's first step: starts the script again with the kernel's
#                       address randomisation off, for it and everything it starts
#   wait_until SECONDS COMMAND...
#                       true once COMMAND succeeds, false when the time is up
#   window_named REGEX  the id of the one shown window whose name matches the extended
#                       regular expression; has_window REGEX: whether there is one
wine_prefixes=()

# Wine's loader maps the shared user data at a fixed address, which the kernel's address
# randomisation now and then hands to something else first: about one Wine start in 2,000
# then fails ("failed to map the shared user data"), and a test fails for nothing of its own.
# Without randomisation, none failed in 6,000 starts.
wine_fixed_addresses() {
    (($(printf '%d' "0x$(cat /proc/self/personality)") & 0x0040000)) && return 0
    exec setarch -R "$(readlink -f "$1")" "${@:2}"
}

wine_session() {
    local work=$1
    # Wine quiet, without Mono or Gecko installers, and the command line read as UTF-8, so that
    # a name beyond ASCII reaches the program as typed. A home of the session's own too: a
    # prefix links its Documents and Desktop to the home's, and nothing of it belongs in the
    # user's; no menu entries made for what it unpacks.
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export LC_ALL=C.UTF-8
    unset WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME
    mkdir -p "$work"
    export HOME=$work/home
    rm -rf "$HOME"
    mkdir -p "$HOME"
    # An X server of its own, on a display no one else has: Wine draws there even for the
    # offscreen platform, and the window check moves its mouse.
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    wine_xvfb=$!
    local _
    for _ in $(seq 300); do
        [ -s "$work/display" ] || ! kill -0 "$wine_xvfb" 2>/dev/null && break
        sleep 0.1
    done
    local display
    display=$(cat "$work/display")
    [ -n "$display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$display
    trap wine_session_end EXIT
}

wine_session_end() {
    local prefix
    for prefix in "${wine_prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    done
    kill "$wine_xvfb" 2>/dev/null || true
}

# Its server is started first and kept for the whole run (every program is a Wine process of
# its own, and a server that stopped between two would be started again for the next); the
# services that the first start launches get no terminal or pipe of the script, so none holds
# its output open. Wine's own fonts in windows\Fonts, and Tahoma registered among the
# system's fonts, which are all that Wine's DirectWrite (Qt's font database) sees: else the
# window's text falls back to a serif face; font smoothing as Windows has it (ClearType:
# without it Qt's text loses its thinnest strokes under Wine); window frames drawn by Wine,
# since no window manager runs; and no crash dialog, which would wait for a click: a program
# that crashes ends, and its test fails.
new_prefix() {
    wine_prefixes+=("$1")
    export WINEPREFIX=$1
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$1"
    mkdir -p "$1"
    wineserver -p </dev/null >/dev/null 2>&1
    if ! wine wineboot </dev/null >"$1.boot.log" 2>&1; then
        echo "Wine did not start:" >&2
        cat "$1.boot.log" >&2
        exit 1
    fi
    cp /usr/share/wine/fonts/* "$1/drive_c/windows/Fonts/"
    printf '%s\r\n' REGEDIT4 "" '[HKEY_CURRENT_USER\Control Panel\Desktop]' \
        '"FontSmoothing"="2"' '"FontSmoothingType"=dword:00000002' \
        '"FontSmoothingGamma"=dword:00000578' "" \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]' \
        '"Tahoma (TrueType)"="tahoma.ttf"' '"Tahoma Bold (TrueType)"="tahomabd.ttf"' "" \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' \
        '"Managed"="N"' "" '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' \
        >"$1.reg"
    wine regedit /S "Z:$1.reg" </dev/null >/dev/null 2>&1
}

# A program of the session's own keeps the desktop in use, its process started with no pipe
# of the script's.
wine_keep_desktop() {
    wine notepad.exe </dev/null >/dev/null 2>&1 &
}

wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_named "$1")" ]; }
