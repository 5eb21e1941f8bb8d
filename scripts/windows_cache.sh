# shellcheck shell=bash
# Sourced by scripts/windows-qt.sh and scripts/windows-deps.sh, which build libraries for
# 64-bit Windows from Debian's own source packages into a cache outside the clone:
#
#   cache_open NAME KEY_TEXT    sets $cache_prefix to $windows_cache/NAME-<hash of KEY_TEXT and
#                               of the build scripts>, locked for this run; returns 0 when
#                               that folder is complete (reuse it), 1 when it must be built
#   cache_close                 marks $cache_prefix complete: its stamp is written last
#   debian_source PACKAGE VERSION DEST
#                               unpacks Debian's source of PACKAGE=VERSION (patches applied)
#                               into DEST with apt-get source, through a source list of its
#                               own: the machine's apt lists are never changed. It takes
#                               sources of this machine's release and of $newer_release
#   debian_source_files PACKAGE VERSION DEST
#                               the same, downloaded only: the source package's files, not
#                               unpacked
#   timed LABEL COMMAND...      runs COMMAND and prints how long it took, on standard error
#   logged STEP COMMAND...      runs COMMAND with its output in the cache's log of STEP, and
#                               shows the end of that log when COMMAND fails
#
# TOLVAN_CACHE_DIR names another cache root than ~/.cache/tolvan-viewer.
# The next Debian release, whose Qt (6.8, with Qt Charts) the Windows build takes: this
# release's Qt Charts source cannot be fetched.
newer_release=trixie

windows_cache=${TOLVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tolvan-viewer}
windows_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
windows_toolchain=$(cd "$windows_scripts/.." && pwd)/cmake/mingw-w64-x86_64.cmake

timed() {
    local label=$1 t0
    shift
    t0=$(date +%s%N)
    "$@"
    local tenths=$((($(date +%s%N) - t0) / 100000000))
    echo "-- $label: $((tenths / 10)).$((tenths % 10)) s" >&2
}

cache_open() {
    local name=$1 key=$2 hash
    # The key holds the options and everything that builds with them, so a change of any
    # rebuilds; the build scripts are named by their contents, not their place.
    # The toolchain is named by its contents too, not by its place in the clone, so that
    # every clone on the machine shares one cache.
    hash=$(cat <(printf '%s\n' "${key//"$windows_toolchain"/<toolchain>}") \
        "$windows_scripts/windows_cache.sh" "$0" "$windows_toolchain" | sha256sum | cut -c1-12)
    cache_prefix=$windows_cache/$name-$hash
    cache_stamp=$cache_prefix/.complete
    mkdir -p "$windows_cache"
    # Two checks of two clones on one machine build one cache folder once: the second waits.
    exec {cache_lock}>"$cache_prefix.lock"
    flock "$cache_lock"
    [ -e "$cache_stamp" ] && return 0
    # Whatever an earlier run left unfinished is built again from the start.
    rm -rf "$cache_prefix" "$cache_prefix.work"
    cache_work=$cache_prefix.work
    cache_name=$name
    mkdir -p "$cache_prefix" "$cache_work/log"
    return 1
}

logged() {
    local step=$1 log=$cache_work/log/$1.log
    shift
    if ! "$@" >"$log" 2>&1; then
        echo "$cache_name: $step failed; the end of $log:" >&2
        tail -n 60 "$log" >&2
        return 1
    fi
}

cache_close() {
    rm -rf "$cache_work"
    date -u +%Y-%m-%dT%H:%M:%SZ >"$cache_stamp"
    flock -u "$cache_lock"
}

# Debian's archive of the release this machine runs, as deb-src lines made from the machine's
# own apt configuration (whichever mirror or proxy it uses; no address is written here): every
# archive it takes this release, its updates or its security updates from, and the same
# archives' suites of $newer_release. The keyring is the one its own lists are checked with.
_debian_apt=
_debian_apt_setup() {
    [ -z "$_debian_apt" ] || return 0
    _debian_apt=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-apt.XXXXXX")
    local codename keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
        awk -v keyring="$keyring" -v release="$codename" -v newer="$newer_release" '
            function add(suite, line) {
                line = "deb-src [signed-by=" keyring "] " $2 " " suite " main"
                if (!(line in seen)) { seen[line] = 1; print line }
            }
            $1 == "deb" && $4 == "main" &&
            ($3 == release || $3 == release "-updates" || $3 == release "-security") {
                add($3)
                add(newer substr($3, length(release) + 1))
            }' >"$_debian_apt/sources.list"
    if [ ! -s "$_debian_apt/sources.list" ]; then
        echo "apt is not set up to take Debian $codename from any archive:" \
            "no source package can be fetched" >&2
        return 1
    fi
    mkdir -p "$_debian_apt/lists/partial" "$_debian_apt/cache/archives/partial"
    _debian_apt_options=(
        -o "Dir::Etc::SourceList=$_debian_apt/sources.list"
        -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$_debian_apt/lists"
        -o "Dir::Cache=$_debian_apt/cache"
        -o APT::Sandbox::User="$(id -un)"
    )
    trap 'rm -rf "$_debian_apt"' EXIT
    if ! apt-get "${_debian_apt_options[@]}" update -q >"$_debian_apt/update.log" 2>&1; then
        cat "$_debian_apt/update.log" >&2
        return 1
    fi
}

debian_source() {
    _debian_source "$@"
}

debian_source_files() {
    _debian_source "$@" --download-only
}

_debian_source() {
    local package=$1 version=$2 dest=$3
    shift 3
    _debian_apt_setup
    mkdir -p "$dest"
    if ! (cd "$dest" && apt-get "${_debian_apt_options[@]}" source -q "$@" "$package=$version") \
        >"$dest/apt-source.log" 2>&1; then
        echo "apt-get source $package=$version failed:" >&2
        cat "$dest/apt-source.log" >&2
        return 1
    fi
}

# qt_base_source VERSION DEST: Debian's qt6-base source of VERSION (its patches applied) in
# DEST; prints its folder.
qt_base_source() {
    timed "source (apt-get source qt6-base=$1)" debian_source qt6-base "$1" "$2"
    find "$2" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*'
}
