#!/usr/bin/env bash
# Installs what is missing, builds, and then:
#   run             starts the editor
#   test            runs every test
#   build           stops there (the build is in build/)
#   bench [--quick] measures the editor against its JUCE floors and its start-up against the bare
#                   window of bench/startup; --quick makes one short pass
#   asan            runs every test built with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz SECONDS    runs each fuzz target that long (in the same build as asan)
#   tsan            runs the GUI tests built with ThreadSanitizer (tools/tsan.sh)
# Usage: bash tools/gyrolab.sh run|test|build|bench [--quick]|asan|fuzz SECONDS|tsan
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${GYROLAB_BUILD_DIR:-$here/build}"
asan_build="${GYROLAB_ASAN_BUILD_DIR:-$here/build-asan}"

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
    # benchmarks; the start-up probe watches the window's pixels through X's damage reports
    libbenchmark-dev libxdamage-dev
    # sanitizers and fuzzing: clang with its sanitizer and libFuzzer runtimes
    clang libclang-rt-14-dev
)

# The framework loads these X libraries itself and unloads them when it shuts down. What they
# still hold then (the display's data) is reachable until that moment, but the leak checker,
# which runs after, finds it in no loaded module and reports it as leaked. Keeping exactly
# these libraries loaded until the process ends removes those reports and nothing else.
framework_unloaded="libX11.so.6 libXext.so.6 libXcursor.so.1 libXinerama.so.1 libXrender.so.1 libXrandr.so.2"
sanitizer_env=(
    LD_PRELOAD="$framework_unloaded"
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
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

# One clang build with AddressSanitizer and UndefinedBehaviorSanitizer for the whole test suite
# and the fuzz targets, whose objects it shares.
# Configured once: the build itself runs CMake again when a CMake file changes, and a second
# configure would only embed the images anew and link everything again.
build_asan() {
    export CCACHE_SLOPPINESS=time_macros
    local flags="-O1 -gline-tables-only -DNDEBUG"
    if [ ! -f "$asan_build/CMakeCache.txt" ]; then
        cmake -S "$here" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
            -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
            -DGYROLAB_SANITIZE=address,undefined -DGYROLAB_FUZZ=ON -DGYROLAB_BENCHMARKS=OFF \
            -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
    fi
    cmake --build "$asan_build" --parallel "$(nproc)"
}

# Each fuzz target for the given seconds, from its seeds and what earlier runs found. A long run
# goes in rounds of at most ten minutes, each on an X server of its own: the framework's alert
# windows leave memory behind in the X server every time one is shown.
run_fuzz() {
    local seconds=$1 failed=0
    mapfile -t targets <"$asan_build/fuzz/targets.txt"
    for target in "${targets[@]}"; do
        local corpus="$asan_build/fuzz/corpus/$target" log="$asan_build/fuzz/$target.log"
        rm -rf "$corpus/seeds"
        mkdir -p "$corpus/seeds" "$corpus/found" "$asan_build/fuzz/findings"
        xvfb-run -a -s "-screen 0 1280x1024x24" env "${sanitizer_env[@]}" \
            GYROLAB_FUZZ_SEEDS="$corpus/seeds" "$asan_build/fuzz/$target" >/dev/null 2>&1
        local left=$seconds executions=0 round found=0
        while [ "$left" -gt 0 ] && [ $found = 0 ]; do
            round=$((left < 600 ? left : 600))
            left=$((left - round))
            if xvfb-run -a -s "-screen 0 1280x1024x24" env "${sanitizer_env[@]}" \
                "$asan_build/fuzz/$target" -max_total_time="$round" -print_final_stats=1 \
                -artifact_prefix="$asan_build/fuzz/findings/$target-" \
                "$corpus/found" "$corpus/seeds" >"$log" 2>&1; then
                executions=$((executions + $(awk '/number_of_executed_units/ {print $2}' "$log")))
            else
                echo "$target: FINDING (log: $log, input in $asan_build/fuzz/findings)"
                grep -E "FINDING|ERROR|SUMMARY" "$log" | head -5
                found=1
                failed=1
            fi
        done
        if [ $found = 0 ]; then
            echo "$target: no finding in $executions executions"
        fi
    done
    return $failed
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
    bench)
        install_missing
        build_all
        if [ "${2:-}" = --quick ]; then
            figures=(--benchmark_min_time=0.05)
            starts=2
        else
            figures=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
            starts=7
        fi
        xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
            "$1/bench/gyrolab_bench" "${@:4}" &&
            "$1/bench/gyrolab_startup_probe" --runs "$2" "$1/Gyrolab_artefacts/Release/Gyrolab" \
                "$3/GyrolabBareWindow_artefacts/Release/GyrolabBareWindow" \
                "$3/GyrolabBareWindowWithText_artefacts/Release/GyrolabBareWindowWithText"
        ' bench "$build" "$starts" "$build/bench" "${figures[@]}"
        ;;
    asan)
        install_missing
        build_asan
        xvfb-run -a -s "-screen 0 1280x1024x24" env "${sanitizer_env[@]}" \
            ctest --test-dir "$asan_build" --output-on-failure --parallel "$(nproc)"
        ;;
    fuzz)
        [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "usage: bash tools/gyrolab.sh fuzz SECONDS" >&2; exit 2; }
        install_missing
        build_asan
        run_fuzz "$2"
        ;;
    tsan)
        install_missing
        bash "$here/tools/tsan.sh"
        ;;
    *)
        echo "usage: bash tools/gyrolab.sh run|test|build|bench [--quick]|asan|fuzz SECONDS|tsan" >&2
        exit 2
        ;;
esac
