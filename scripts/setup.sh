#!/usr/bin/env bash
# Installs what building, running and testing Tolvan Viewer needs on Debian, when missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev fonts-dejavu-core
    libsqlite3-dev libsqlitecpp-dev libxxhash-dev
    libgtest-dev libgmock-dev libbenchmark-dev hyperfine
    clang libclang-rt-dev clang-format
    xvfb xauth locales desktop-file-utils time
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
