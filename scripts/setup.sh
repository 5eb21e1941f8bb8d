#!/usr/bin/env bash
# Installs what building, running and testing Tolvan Viewer needs on Debian, when missing.
set -euo pipefail
# shellcheck source=scripts/install_missing.sh
source "$(dirname "${BASH_SOURCE[0]}")/install_missing.sh"

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libfontconfig-dev fonts-dejavu-core
    libsqlite3-dev libsqlitecpp-dev libxxhash-dev
    libgtest-dev libgmock-dev libbenchmark-dev hyperfine
    clang libclang-rt-dev clang-format
    xvfb xauth locales desktop-file-utils time
    help2man bash-completion appstream
)

install_missing "${packages[@]}"
