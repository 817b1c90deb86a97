#!/usr/bin/env bash
# Runs a command on an X display of its own. The GUI tests run in parallel, and on one shared
# display they would take the keyboard focus from each other and share one mouse pointer, which
# the framework consults when it decides what lies under the mouse.
# Usage: own_display.sh COMMAND [ARGUMENTS...]
set -uo pipefail

work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null; wait "${xvfb_pid:-}" 2>/dev/null; rm -rf "$work"' EXIT

# The server picks a free display number itself and writes it to descriptor 3, so that
# servers started at the same moment never claim the same one; -noreset keeps its atoms
# between clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 500); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.01
done
[ -s "$work/display" ] || { echo "own_display.sh: Xvfb did not start" >&2; exit 1; }

DISPLAY=":$(head -n 1 "$work/display")" "$@"
