# Shared by the smoke tests, which source it: a display of their own for the real program, and
# the wait for its window. Each caller's EXIT trap kills "$xvfb_pid" and "$app_pid".

# An X server of our own, which keeps its atoms between clients (-noreset); DISPLAY names it.
start_own_display() {
    display_number=$((100 + RANDOM % 400))
    while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$((display_number + 1)); done
    Xvfb ":$display_number" -screen 0 1280x1024x24 -noreset -nolisten tcp 2>/dev/null &
    xvfb_pid=$!
    export DISPLAY=":$display_number"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# Sets window to the id of the program's window, or fails the test when none comes.
wait_for_window() {
    window=""
    for _ in $(seq 150); do
        window=$(xdotool search --name '^Gyrolab v1\.02$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no window titled 'Gyrolab v1.02'"; exit 1; }
}
