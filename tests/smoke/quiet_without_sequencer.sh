#!/usr/bin/env bash
# Starts the real program on a display of its own, lets it look for the device for 5 s and
# checks that nothing of the MIDI system reached its stderr: where the machine has no sequencer,
# a listing through libasound would print "ALSA lib ..." at every detection step.
# Usage: quiet_without_sequencer.sh GYROLAB_BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/smoke_support.sh"

app=$1
work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

start_own_display

export HOME="$work/home"
mkdir -p "$HOME"
"$app" 2>"$work/stderr.txt" &
app_pid=$!

wait_for_window

# 25 detection steps at the least.
sleep 5
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: the program ended by itself"; exit 1; }

if [ -e /dev/snd/seq ]; then
    echo "note: this machine has a sequencer, so the check only shows that nothing failed"
fi
if grep -q "ALSA lib" "$work/stderr.txt"; then
    echo "FAIL: $(grep -c "ALSA lib" "$work/stderr.txt") lines from libasound on stderr, e.g.:"
    grep -m 3 "ALSA lib" "$work/stderr.txt"
    exit 1
fi
echo "quiet smoke test passed"
