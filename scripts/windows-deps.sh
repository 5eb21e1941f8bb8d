#!/usr/bin/env bash
# Builds what the Windows build needs besides Qt, for 64-bit Windows with MinGW-w64, into
# ~/.cache/tolvan-viewer/deps-mingw-<hash>, and prints that folder alone on standard output
# (what it does goes to standard error). A complete folder (its stamp written last) is used as
# it is; any other is built again. From Debian's own sources, of the versions the Linux build
# uses:
#   SQLite      the amalgamation made from Debian's sqlite3 source, with the compile-time
#               options of Debian's library; CMake's FindSQLite3 finds it
#   SQLiteCpp   Debian's sqlitecpp source, over that SQLite; lib/cmake/SQLiteCpp
#   xxHash      Debian's xxhash source, header-only: libxxhash.pc defines XXH_INLINE_ALL
#   GoogleTest  /usr/src/googletest (Debian's googletest); lib/cmake/GTest
# The project finds them all with -DCMAKE_PREFIX_PATH and -DCMAKE_FIND_ROOT_PATH set to the
# folder.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/install_missing.sh
source scripts/install_missing.sh
# shellcheck source=scripts/windows_cache.sh
source scripts/windows_cache.sh

install_missing g++-mingw-w64-x86-64-posix libsqlite3-dev libsqlitecpp-dev libxxhash-dev \
    googletest dpkg-dev tcl gcc make cmake ninja-build
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
[ "$jobs" -le 8 ] || jobs=8

# The source packages of the installed development packages.
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}' "$1"; }
read -r sqlite_package sqlite_version <<<"$(source_of libsqlite3-dev)"
read -r sqlitecpp_package sqlitecpp_version <<<"$(source_of libsqlitecpp-dev)"
read -r xxhash_package xxhash_version <<<"$(source_of libxxhash-dev)"
googletest_version=$(dpkg-query -W -f='${Version}' googletest)

key="$sqlite_package $sqlite_version, $sqlitecpp_package $sqlitecpp_version"
key+=", $xxhash_package $xxhash_version, googletest $googletest_version"
if cache_open deps-mingw "$key"; then
    echo "SQLite, SQLiteCpp, xxHash and GoogleTest for Windows: $cache_prefix (built $(cat "$cache_stamp"))" >&2
    echo "$cache_prefix"
    exit 0
fi
echo "SQLite, SQLiteCpp, xxHash and GoogleTest for Windows: building $cache_prefix" >&2
prefix=$cache_prefix
work=$cache_work
start=$SECONDS
unpacked() { find "$work/$1" -mindepth 1 -maxdepth 1 -type d -name "$1-*"; }
cmake_for_windows() {
    local name=$1 source=$2
    shift 2
    logged "$name-configure" cmake -S "$source" -B "$work/$name-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
    logged "$name-build" cmake --build "$work/$name-build" -j "$jobs"
    logged "$name-install" cmake --install "$work/$name-build"
}

timed "sources (apt-get source)" eval '
    debian_source "$sqlite_package" "$sqlite_version" "$work/$sqlite_package" &&
    debian_source "$sqlitecpp_package" "$sqlitecpp_version" "$work/$sqlitecpp_package" &&
    debian_source "$xxhash_package" "$xxhash_version" "$work/$xxhash_package"'

sqlite_source=$(unpacked "$sqlite_package")
make_amalgamation() {
    (cd "$sqlite_source" && ./configure && make sqlite3.c)
}
timed "SQLite amalgamation (configure, make sqlite3.c)" logged sqlite-amalgamation make_amalgamation
# The compile-time options of Debian's own library, as its rules give them.
read -r -a sqlite_options <<<"$(grep -o -- '-DSQLITE_[A-Z0-9_]*\(=[0-9]*\)\?' \
    "$sqlite_source/debian/rules" | sort -u | tr '\n' ' ')"
compile_sqlite() {
    mkdir -p "$prefix/include" "$prefix/lib"
    x86_64-w64-mingw32-gcc-posix -O2 -fno-strict-aliasing "${sqlite_options[@]}" \
        -c "$sqlite_source/sqlite3.c" -o "$work/sqlite3.o"
    rm -f "$prefix/lib/libsqlite3.a"
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
    cp "$sqlite_source/sqlite3.h" "$sqlite_source/sqlite3ext.h" "$prefix/include/"
}
timed "SQLite for Windows (${#sqlite_options[@]} options of Debian's)" logged sqlite-compile compile_sqlite

timed "SQLiteCpp" cmake_for_windows sqlitecpp "$(unpacked "$sqlitecpp_package")" \
    -DSQLITECPP_INTERNAL_SQLITE=OFF -DSQLITECPP_RUN_CPPLINT=OFF -DSQLITECPP_RUN_CPPCHECK=OFF \
    -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF \
    -DSQLITECPP_USE_STACK_PROTECTION=OFF

install_xxhash() {
    local source
    source=$(unpacked "$xxhash_package")
    mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
    cp "$source/xxhash.h" "$source/xxh3.h" "$prefix/include/"
    cat >"$prefix/lib/pkgconfig/libxxhash.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include

Name: xxhash
Description: extremely fast hash algorithm, header-only (XXH_INLINE_ALL)
Version: ${xxhash_version%%-*}
Libs:
Cflags: -I\${includedir} -DXXH_INLINE_ALL
EOF
}
timed "xxHash (header-only)" install_xxhash

timed "GoogleTest" cmake_for_windows googletest /usr/src/googletest -DBUILD_GMOCK=OFF

cache_close
echo "SQLite, SQLiteCpp, xxHash and GoogleTest for Windows: built in $((SECONDS - start)) s" >&2
echo "$cache_prefix"
