#!/usr/bin/env bash
# The Debian package as a player meets it. Builds it (scripts/package-deb.sh), checks that its
# version is the one of CMakeLists.txt, runs lintian, appstreamcli and desktop-file-validate
# on it and man on its manual pages, then installs it into a throwaway Debian root made with
# mmdebstrap from this machine's own apt sources, runs both programs there and removes and
# purges it again (scripts/deb_root_check.sh).
#
# The root's base, Debian's essential packages and apt with the package's dependencies, is
# kept as a tarball in ~/.cache/tolvan-viewer/deb-root-<hash> (the hash of the dependencies,
# of the apt sources and options and of these scripts), so that a later run unpacks it in
# seconds instead of fetching it; a change of any of them makes it anew.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
install_missing lintian appstream desktop-file-utils man-db bsdextrautils mmdebstrap gpg mount util-linux
# shellcheck source=scripts/windows_cache.sh
source scripts/windows_cache.sh

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
fail() {
    echo "check-deb: $*" >&2
    exit 1
}

echo "-- one version: CMakeLists.txt's, debian/changelog's and the metainfo's release"
version=$(dpkg-parsechangelog -S Version)
project_version=$(sed -n 's/^project(TolvanViewer VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[ "$version" = "$project_version" ] ||
    fail "debian/changelog says $version, CMakeLists.txt's project() $project_version: add a changelog entry (dch -v $project_version)"
released=$(date -u -d "$(dpkg-parsechangelog -S Date)" +%Y-%m-%d)
metainfo=(data/*.metainfo.xml)
release=$(grep -o -m 1 '<release [^>]*>' "${metainfo[0]}")
[ "$release" = "<release version=\"$version\" date=\"$released\">" ] ||
    fail "the newest release of ${metainfo[0]} is $release, not version $version of $released as in debian/changelog"

timed "the package" scripts/package-deb.sh
arch=$(dpkg --print-architecture)
deb=dist/tolvan-viewer_${version}_$arch.deb

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-deb.XXXXXX")
trap '"${as_root[@]}" rm -rf "$scratch"' EXIT

echo "-- lintian"
# Any error or warning fails; an override in debian/ says why, and is shown here.
timed "lintian" lintian --fail-on error,warning --show-overrides "dist/tolvan-viewer_${version}_$arch.changes"

echo "-- the metainfo, the desktop entry and the manual pages as the package holds them"
dpkg-deb -x "$deb" "$scratch/files"
files=$scratch/files
for xml in "$files"/usr/share/metainfo/*.xml; do
    said=$(appstreamcli validate --no-net "$xml" 2>&1) || fail "appstreamcli validate: $said"
    ! grep -q '^[EW]:' <<<"$said" || fail "appstreamcli validate: $said"
done
for entry in "$files"/usr/share/applications/*.desktop; do
    said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $said"
    [ -z "$said" ] || fail "desktop-file-validate: $said"
done
# Each word of --help is in the page, which is made from it; man renders it without a warning.
words() {
    tr -s ' \t\n' '\n' | sed "s/^[(\"'\`]*//; s/[])\"',.;:?]*\$//; s/^\[//" | grep -v '^$' |
        tr '[:upper:]' '[:lower:]' | LC_ALL=C sort -u
}
for program in tolvan-viewer tolvan-stats; do
    page=$files/usr/share/man/man1/$program.1.gz
    [ -f "$page" ] || fail "the package has no manual page $program(1)"
    MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$scratch/man-warnings"
    [ ! -s "$scratch/man-warnings" ] || fail "man --warnings on $program(1): $(cat "$scratch/man-warnings")"
    "$files/usr/bin/$program" --help | words >"$scratch/help-words"
    MANWIDTH=80 man -E ascii --nh --nj -l "$page" 2>/dev/null | col -b | words >"$scratch/page-words"
    absent=$(LC_ALL=C comm -23 "$scratch/help-words" "$scratch/page-words")
    [ -z "$absent" ] || fail "$program(1) lacks these words of $program --help: $absent"
done

echo "-- a throwaway Debian root with the package's dependencies"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
# The names of the dependencies, the first of each choice, for mmdebstrap's --include.
depends=$(dpkg-deb -f "$deb" Depends)
include=$(tr ',' '\n' <<<"$depends" | sed 's/|.*//; s/(.*)//; s/[[:space:]]//g' | grep -v '^$' |
    LC_ALL=C sort -u | paste -sd, -)
# This machine's apt sources, and its settings for reaching them (a proxy, how old a Release
# file may be), which mmdebstrap's apt would not read otherwise.
source_list=
source_parts=
eval "$(apt-config shell source_list Dir::Etc::sourcelist/f source_parts Dir::Etc::sourceparts/d)"
sources=()
[ ! -s "$source_list" ] || sources+=("$source_list")
for f in "$source_parts"*.list "$source_parts"*.sources; do
    [ ! -f "$f" ] || sources+=("$f")
done
[ ${#sources[@]} -gt 0 ] || fail "this machine has no apt sources in $source_list or $source_parts"
aptopts=()
while IFS= read -r line; do
    aptopts+=(--aptopt="$line")
done < <(apt-config dump | grep -E '^Acquire::((https?|ftp)::Proxy|Check-Valid-Until|Check-Date) ' || true)
key=$(printf '%s\n' "$codename $arch variant=apt" "$include" "${aptopts[@]}"; cat "${sources[@]}")
if ! cache_open deb-root "$key"; then
    timed "mmdebstrap" logged mmdebstrap "${as_root[@]}" mmdebstrap --variant=apt \
        --include="$include" "${aptopts[@]}" "$codename" "$cache_prefix/base.tar" "${sources[@]}"
    cache_close
    # Held again until this run ends, as a base found complete is, so that no other run
    # removes it while it is unpacked.
    flock "$cache_lock"
    # A base of other dependencies is not used again once this one is made; one that another
    # run holds stays.
    for old in "$windows_cache"/deb-root-*.lock; do
        [ "$old" != "$cache_prefix.lock" ] || continue
        # shellcheck disable=SC2094 # the lock is only held while its folder goes
        (flock -n 9 && "${as_root[@]}" rm -rf "${old%.lock}" && rm -f "$old") 9<"$old" || true
    done
fi

echo "-- the package in the throwaway root"
box=$scratch/root
mkdir "$box"
timed "unpacking the root" "${as_root[@]}" tar -xf "$cache_prefix/base.tar" -C "$box"
"${as_root[@]}" mkdir -p "$box/tmp/check/samples"
"${as_root[@]}" cp "$deb" scripts/deb_root_check.sh tests/data/app/game_end_ru.csv "$box/tmp/check/"
"${as_root[@]}" cp samples/*.txt "$box/tmp/check/samples/"
# In a mount namespace of its own, whose /proc and /dev go with its last process.
# shellcheck disable=SC2016 # the inner shell expands them
timed "install, run, remove and purge" "${as_root[@]}" unshare --mount --propagation private -- \
    sh -c 'box=$1 && shift && mount -t proc proc "$box/proc" && mount --rbind /dev "$box/dev" &&
        exec chroot "$box" /bin/sh /tmp/check/deb_root_check.sh "$@"' \
    sh "$box" "/tmp/check/${deb##*/}" "$version"
echo "The package is clean and runs where it was not built: ${deb}"
