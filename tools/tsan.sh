#!/usr/bin/env bash
# Builds the GUI tests with ThreadSanitizer (the project and the JUCE modules alike) in a build
# folder of its own, and runs the device-link, model-layout and firmware-upload tests under Xvfb.
# Any data race fails the run.
# Usage: bash tools/tsan.sh [gtest filter]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${GYROLAB_TSAN_BUILD_DIR:-$here/build-tsan}"
filter="${1:-LinkTest.*:IncomingTest.*:*ModelLayoutTest.*:UploadTest.*:*WholeUploadTest*/ThreePackets}"
jobs="${GYROLAB_JOBS:-4}"

flags="-fsanitize=thread -g -O1"
export CCACHE_SLOPPINESS=time_macros
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs" --target gyrolab_gui_tests

# Each test in a process of its own, as CTest runs them.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
tests=$("$build/tests/gyrolab_gui_tests" --gtest_list_tests --gtest_filter="$filter" |
    awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
failed=0
for t in $tests; do
    log="$build/tsan-${t//\//_}.log"
    if ! xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$build/tests/gyrolab_gui_tests" --gtest_filter="$t" >"$log" 2>&1; then
        echo "FAILED: $t (log: $log)"
        failed=1
    else
        echo "ok: $t"
    fi
done
exit $failed
