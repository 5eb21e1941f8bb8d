#!/bin/sh
# Runs inside the throwaway root of scripts/check-deb.sh, as its root, with what that script
# copied into /tmp/check: installs the package as a player does (apt, no recommended
# packages), runs both programs as an unprivileged player (the command line on a sample, the
# help, and the window on Qt's offscreen platform on its first run, on a Wine game folder),
# removes and purges the package, and checks that it left nothing behind.
#   deb_root_check.sh DEB VERSION
set -eu
deb=$1
version=$2
check=/tmp/check

fail() {
    echo "in the throwaway root: $*" >&2
    exit 1
}

# Every file and folder of the root with its kind, mode and owner, but for what apt and dpkg
# keep of their own work and what the kernel mounts.
snapshot() {
    find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run \
        -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache/apt \
        -o -path /var/cache/debconf -o -path /var/cache/ldconfig -o -path /var/log/apt \
        -o -path /var/log/dpkg.log -o -path /var/log/alternatives.log \) -prune \
        -o -printf '%y %m %u:%g %p\n' | LC_ALL=C sort
}

snapshot >"$check/before"
echo "-- apt-get install $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" \
    >"$check/install.log" 2>&1 || { cat "$check/install.log" >&2; fail "the package did not install"; }
status=$(dpkg-query -W -f='${Status} ${Version}' tolvan-viewer)
[ "$status" = "install ok installed $version" ] || fail "dpkg says: $status"

# A player of the game under Wine, on the first run: the sample games in the Wine folder.
player=/tmp/player
game=$player/.wine/drive_c/Sierra/HomeWorld
mkdir -p "$game" "$player/work"
cp "$check/samples/"*.txt "$game/"
chown -R nobody:nogroup "$player"
as_player() {
    (cd "$player/work" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i HOME="$player" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@")
}

echo "-- tolvan-stats --csv 0 on a sample"
as_player tolvan-stats --csv 0 "$game/Game_End_Stats.txt" >"$check/ru.csv" ||
    fail "tolvan-stats --csv 0 failed"
cmp "$check/ru.csv" "$check/game_end_ru.csv" ||
    fail "tolvan-stats --csv 0 does not print tests/data/app/game_end_ru.csv"

echo "-- tolvan-viewer --help and --version"
as_player tolvan-viewer --help >"$check/help.txt" || fail "tolvan-viewer --help failed"
[ "$(head -n 1 "$check/help.txt")" = "Usage:" ] || fail "tolvan-viewer --help printed: $(cat "$check/help.txt")"
for program in tolvan-viewer tolvan-stats; do
    said=$(as_player "$program" --version)
    [ "$said" = "Tolvan Viewer $version" ] || fail "$program --version says \"$said\", not $version"
done

echo "-- the window on the offscreen platform, on its first run"
# It comes up, points TolvanV.ini at the Wine folder, and keeps the three samples in the
# player's history, as it does for the games that ended while it was closed.
# The subshell execs down to timeout, so $! is the process that passes a signal on to the window.
(cd "$player/work" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$player" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    timeout 300 tolvan-viewer) >"$check/window.log" 2>&1 &
window=$!
trap 'kill "$window" 2>/dev/null || true' EXIT
history=$player/.local/share/tolvan-viewer/history.sqlite
kept=0
tries=0
while [ "$kept" -lt 3 ]; do
    kill -0 "$window" 2>/dev/null || { cat "$check/window.log" >&2; fail "the window ended by itself"; }
    tries=$((tries + 1))
    [ "$tries" -le 240 ] || { cat "$check/window.log" >&2; fail "the window kept $kept of the 3 samples in two minutes"; }
    sleep 0.5
    [ -e "$history" ] || continue
    kept=$(as_player tolvan-stats --games 2>/dev/null | tail -n +2 | wc -l) || kept=0
done
kill -0 "$window" 2>/dev/null || fail "the window ended by itself"
kill "$window"
wait "$window" 2>/dev/null || true
[ "$(head -n 1 "$player/work/TolvanV.ini" | tr -d '\r')" = "PATH: $game/" ] ||
    fail "TolvanV.ini does not point at the Wine folder: $(cat "$player/work/TolvanV.ini")"
echo "the window kept the $kept samples in ${history#"$player"/}"
rm -rf "$player"

echo "-- apt-get remove, then dpkg --purge"
# A package without configuration files is forgotten on removal already; dpkg --purge then
# has nothing left to do, where apt-get purge would not find the package.
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tolvan-viewer >"$check/remove.log" 2>&1 ||
    { cat "$check/remove.log" >&2; fail "apt-get remove failed"; }
for program in tolvan-viewer tolvan-stats; do
    [ ! -e "/usr/bin/$program" ] || fail "/usr/bin/$program is still there after the removal"
done
dpkg --purge tolvan-viewer >"$check/purge.log" 2>&1 || { cat "$check/purge.log" >&2; fail "dpkg --purge failed"; }
if dpkg-query -W tolvan-viewer >/dev/null 2>&1; then
    fail "dpkg still knows the package after purge: $(dpkg-query -W -f='${Status}' tolvan-viewer)"
fi
snapshot >"$check/after"
diff "$check/before" "$check/after" >"$check/left" ||
    { cat "$check/left" >&2; fail "the purge left the root otherwise than the package found it"; }
echo "removed and purged: the root is as it was"
