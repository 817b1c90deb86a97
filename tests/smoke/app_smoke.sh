#!/usr/bin/env bash
# Starts the real program on a display of its own, checks its window, takes a screenshot,
# closes it through the window manager's close request and checks that it ended cleanly and
# wrote its settings. Usage: app_smoke.sh GYROLAB_BINARY WM_CLOSE_BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/smoke_support.sh"

app=$1
wm_close=$2
work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

start_own_display

# The program announces its close protocol only if these atoms exist before it starts.
"$wm_close" 0 >/dev/null 2>&1 || true

export HOME="$work/home"
mkdir -p "$HOME"
"$app" --ignored-argument &
app_pid=$!

wait_for_window

geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
[ "$width" = 1024 ] && [ "$height" = 715 ] || { echo "FAIL: client size ${width}x${height}"; exit 1; }

sleep 1
if [ -n "${GYROLAB_SMOKE_SCREENSHOT:-}" ]; then
    import -window root "$GYROLAB_SMOKE_SCREENSHOT"
else
    import -window root "$work/screen.png"
fi

"$wm_close" "$window"
status=0
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: the program did not end after the close request"
    exit 1
fi
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 0 ] || { echo "FAIL: exit code $status"; exit 1; }

settings="$HOME/Settings/Ostrel Rotary.settings"
[ -f "$settings" ] || { echo "FAIL: no settings file at $settings"; exit 1; }
for key in MidiInputIndex MidiOutputIndex CurrentDirectory; do
    grep -q "name=\"$key\"" "$settings" || { echo "FAIL: $key missing from the settings"; exit 1; }
done
echo "app smoke test passed"
