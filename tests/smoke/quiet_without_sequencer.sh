#!/usr/bin/env bash
# Starts the real program on a display of its own, lets it look for the device for 5 s and
# checks that nothing of the MIDI system reached its stderr: where the machine has no sequencer,
# a listing through libasound would print "ALSA lib ..." at every detection step.
# Usage: quiet_without_sequencer.sh GYROLAB_BINARY
set -euo pipefail

app=$1
work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

display_number=$((100 + RANDOM % 400))
while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 1280x1024x24 -noreset -nolisten tcp 2>/dev/null &
xvfb_pid=$!
export DISPLAY=":$display_number"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export HOME="$work/home"
mkdir -p "$HOME"
"$app" 2>"$work/stderr.txt" &
app_pid=$!

window=""
for _ in $(seq 150); do
    window=$(xdotool search --name '^Gyrolab v1\.02$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window titled 'Gyrolab v1.02'"; exit 1; }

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
