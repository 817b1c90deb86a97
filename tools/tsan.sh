#!/usr/bin/env bash
# Builds the GUI tests with ThreadSanitizer (the project and the JUCE modules alike) in a build
# folder of its own, and runs the whole GUI suite (or the tests a gtest filter names) as CTest
# runs it: each test in a process of its own on an Xvfb display of its own, several at a time;
# tests named Serial* run alone afterwards. Any data race fails the run.
# Usage: bash tools/tsan.sh [gtest filter]
set -euo pipefail

# One test in a process of its own (how the run below calls this script); its log is kept when
# it fails.
if [ "${1:-}" = --one ]; then
    log="$GYROLAB_TSAN_LOGS/tsan-${2//\//_}.log"
    if bash "$GYROLAB_TSAN_DISPLAY" "$GYROLAB_TSAN_BINARY" --gtest_filter="$2" >"$log" 2>&1; then
        echo "ok: $2"
        rm -f "$log"
        exit 0
    fi
    echo "FAILED: $2 (log: $log)"
    exit 1
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${GYROLAB_TSAN_BUILD_DIR:-$here/build-tsan}"
filter="${1:-*}"
jobs="${GYROLAB_JOBS:-$(nproc)}"

export CCACHE_SLOPPINESS=time_macros
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DGYROLAB_SANITIZE=thread -DGYROLAB_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs" --target gyrolab_gui_tests

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
binary="$build/tests/gyrolab_gui_tests"
mapfile -t tests < <("$binary" --gtest_list_tests --gtest_filter="$filter" |
    awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')

export GYROLAB_TSAN_BINARY="$binary" GYROLAB_TSAN_LOGS="$build"
export GYROLAB_TSAN_DISPLAY="$here/tests/gui/own_display.sh"

parallel=() serial=()
for t in "${tests[@]}"; do
    case "$t" in Serial*) serial+=("$t") ;; *) parallel+=("$t") ;; esac
done

failed=0
self="$here/tools/tsan.sh"
printf "%s\n" "${parallel[@]}" | xargs -r -P "$jobs" -I{} bash "$self" --one {} || failed=1
for t in "${serial[@]}"; do
    bash "$self" --one "$t" || failed=1
done
echo "ThreadSanitizer: ${#tests[@]} tests, $([ $failed = 0 ] && echo "no race" || echo "FAILED")"
exit $failed
