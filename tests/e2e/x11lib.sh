# Shell helpers for tests that drive Zentorak on a real X server (Xvfb, openbox, xdotool,
# imagemagick). Sourced, not run. The sourcing script sets TIMEOUT_SECONDS and may define
# x11_on_fail (called with the reason before the script exits 1).

readonly X11_SKIP=77
X11_PIDS=()

# Exits 77 (skipped) unless every named tool is on the PATH.
x11_require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit "$X11_SKIP"
        fi
    done
}

x11_fail() {
    echo "FAIL: $*"
    if declare -F x11_on_fail >/dev/null; then x11_on_fail "$*"; fi
    exit 1
}

# Ends the processes started through x11_background.
x11_cleanup() {
    local pid
    for pid in "${X11_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}

# Runs a command in the background and remembers it for x11_cleanup.
x11_background() {
    "$@" &
    X11_PIDS+=($!)
}

# Waits until the command succeeds, polling every tenth of a second.
x11_wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + TIMEOUT_SECONDS))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || x11_fail "timed out waiting for $what"
        sleep 0.1
    done
}

x11_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Starts openbox on the display and waits until it manages windows.
x11_start_openbox() {
    x11_background openbox --sm-disable
    if command -v xprop >/dev/null; then x11_wait_for "openbox" x11_wm_running; fi
}

# Starts the program under the X server from the working directory and waits until its main
# window is the active one: X11_MAIN is that window, X11_PROGRAM_PID the program's process.
x11_start_main_window() {
    local dir=$1 program=$2
    x11_background bash -c 'cd "$1" && QT_QPA_PLATFORM=xcb exec "$2"' - "$dir" "$program"
    X11_PROGRAM_PID=$!
    X11_MAIN=$(x11_window '^Zentorak$')
    [[ -n "$X11_MAIN" ]] || x11_fail "$program: no main window"
    x11_wait_for "the main window to be active" x11_main_active
}
x11_main_active() { [[ "$(xdotool getactivewindow)" == "$X11_MAIN" ]]; }

# The first visible window whose name matches the pattern, waiting for it; empty on time-out.
x11_window() {
    timeout "$TIMEOUT_SECONDS" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1
}

# Where a window's client area lies on the screen. (xdotool's geometry counts the frame
# twice; xwininfo's absolute corner is the client area's.)
x11_client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             END { print x, y }'
}

# Counts the pixels of an exact colour (#RRGGBB) in a screen rectangle.
x11_count_colour() {
    local colour=$1 x=$2 y=$3 w=$4 h=$5
    import -window root -crop "${w}x${h}+${x}+${y}" -depth 8 txt:- 2>/dev/null |
        grep -ci "#${colour}\b" || true
}

# The visible windows named exactly like the program's message boxes (the program file's
# name), leaving out popup menus, which carry the same name but are override-redirect.
# (xdotool's name search ignores case: "zentorak" would find the main window "Zentorak" too.)
x11_message_boxes() {
    local name=$1 window
    for window in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
        [[ "$(xdotool getwindowname "$window")" == "$name" ]] || continue
        xwininfo -id "$window" | grep -q 'Override Redirect State: yes' || echo "$window"
    done
}
