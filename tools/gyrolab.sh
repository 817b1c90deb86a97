#!/usr/bin/env bash
# Installs what is missing, builds, and then starts the editor (run) or runs every test (test).
# Usage: bash tools/gyrolab.sh run|test|build
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${GYROLAB_BUILD_DIR:-$here/build}"

packages=(
    # build
    cmake g++ make ninja-build ccache pkgconf juce-modules-source
    libfreetype-dev libpng-dev libjpeg-dev libasound2-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    # fonts: "Arial" is drawn as Liberation Sans; without fontconfig's files no text shows
    fonts-liberation fontconfig-config
    # the script typeface of the logo, read by the artwork generator in tools/artwork
    fonts-urw-base35
    # tests, and the check that the sources are formatted
    libgtest-dev libgmock-dev xvfb xauth x11-utils xdotool imagemagick clang-format
    # benchmarks
    libbenchmark-dev
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_all() {
    export CCACHE_SLOPPINESS=time_macros
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build "$build" --parallel "$(nproc)"
}

case "${1:-}" in
    run)
        install_missing
        build_all
        exec "$build/Gyrolab_artefacts/Release/Gyrolab"
        ;;
    test)
        install_missing
        build_all
        xvfb-run -a -s "-screen 0 1280x1024x24" \
            ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
        ;;
    build)
        install_missing
        build_all
        ;;
    *)
        echo "usage: bash tools/gyrolab.sh run|test|build" >&2
        exit 2
        ;;
esac
