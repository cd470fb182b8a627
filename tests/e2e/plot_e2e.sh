#!/usr/bin/env bash
# End to end on a real X server: starts Zentorak under Xvfb with openbox, types two formulas,
# presses "Ok", waits for the plot window and checks on a screenshot that the red first curve and
# the blue second curve stand where the renderer's mapping puts their samples.
#
#   plot_e2e.sh <zentorak program> <nothing.bmp> [screenshot to keep]
#
# Exits 77 (skipped) when the X tools are missing.
set -euo pipefail

readonly SKIP=77
readonly TIMEOUT_SECONDS=60

if [[ "${1:-}" != --inside ]]; then
    for tool in xvfb-run Xvfb openbox xdotool xwininfo import; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit "$SKIP"
        fi
    done
    program=$(realpath "$1")
    blank=$(realpath "$2")
    keep=${3:+$(realpath -m "$3")}
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$program" "$blank" "$keep"
fi
shift
program=$1
blank=$2
keep=${3:-}

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [[ -f "$work/shot.png" && -n "$keep" ]] && cp "$work/shot.png" "$keep"
    exit 1
}

# Waits until the command succeeds, polling every tenth of a second.
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + TIMEOUT_SECONDS))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what"
        sleep 0.1
    done
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

openbox --sm-disable &
pids+=($!)
if command -v xprop >/dev/null; then wait_for "openbox" wm_running; fi

# The program reads "nothing.bmp" from its current directory.
cp "$blank" "$work/nothing.bmp"
(cd "$work" && QT_QPA_PLATFORM=xcb exec "$program") &
pids+=($!)

main=$(timeout "$TIMEOUT_SECONDS" xdotool search --sync --onlyvisible --name '^Zentorak$' | head -1)
[[ -n "$main" ]] || fail "no main window"
main_active() { [[ "$(xdotool getactivewindow)" == "$main" ]]; }
wait_for "the main window to be active" main_active

# The formula box is at (8, 96) in the client area below the menu bar; "Ok" at (360, 8), 75 x 25.
xdotool mousemove --window "$main" 200 190 click 1
xdotool type --delay 20 'x/100'
xdotool key Return
xdotool type --delay 20 -- '-x/100'
xdotool mousemove --window "$main" 397 45 click 1

plot=$(timeout "$TIMEOUT_SECONDS" xdotool search --sync --onlyvisible --name '^Kirajzol$' | head -1)
[[ -n "$plot" ]] || fail "no plot window after Ok"
timeout "$TIMEOUT_SECONDS" xdotool search --sync --onlyvisible --name '^függvény nevek$' >/dev/null ||
    fail "no legend window"

# Where the plot window's client area lies on the screen. (xdotool's geometry counts the
# frame twice; xwininfo's absolute corner is the client area's.)
client_origin() {
    xwininfo -id "$plot" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                END { print x, y }'
}

# Counts the pixels of an exact colour (#RRGGBB) in a screen rectangle.
count_colour() {
    local colour=$1 x=$2 y=$3 w=$4 h=$5
    import -window root -crop "${w}x${h}+${x}+${y}" -depth 8 txt:- 2>/dev/null |
        grep -ci "#${colour}\b" || true
}

# The bitmap pixel (c, r) shows at client (c + 1, r + 1) below the copy's middle and at (c, r)
# beyond it (the stretched copy leaves one column and one row out near the middle). Samples of
# x/100 and -x/100 at the columns of x = -50 and x = 50 (200 and 600) lie within rows 147..148
# (value 0.5) and 422..423 (value -0.5) of the 800 x 600 bitmap; the boxes allow for both.
curve_at() {
    local colour=$1 column=$2 row=$3
    read -r ox oy < <(client_origin)
    (($(count_colour "$colour" $((ox + column - 1)) $((oy + row - 2)) 4 6) > 0))
}
curves_drawn() {
    curve_at FF0000 201 423 && curve_at 0000FF 201 148 &&
        curve_at FF0000 600 148 && curve_at 0000FF 600 423
}

if ! (deadline=$((SECONDS + TIMEOUT_SECONDS)); until curves_drawn; do
    ((SECONDS < deadline)) || exit 1
    sleep 0.2
done); then
    import -window root "$work/shot.png"
    fail "red and blue curve pixels are not where the renderer maps the samples"
fi

# The horizontal axis on bitmap row 285 (client row 286), between the labels -100 and -80.
read -r ox oy < <(client_origin)
(($(count_colour 000000 $((ox + 60)) $((oy + 285)) 1 3) > 0)) || fail "no horizontal axis at row 285"

# The plot window's frame in the screen's corner: the client area's corner lies exactly one frame
# margin in, at the frame's own left and top widths.
frame_in_corner() {
    local geometry
    geometry=$(xwininfo -id "$plot")
    read -r ox oy < <(client_origin)
    read -r frame_left frame_top < <(awk '/Relative upper-left X/ { x = $NF }
                                          /Relative upper-left Y/ { y = $NF }
                                          END { print x, y }' <<<"$geometry")
    ((frame_left > 0 && ox == frame_left && oy == frame_top))
}
if ! frame_in_corner; then
    import -window root "$work/shot.png"
    fail "the plot window's frame is not in the screen's corner (client area at $ox,$oy)"
fi

import -window root "$work/shot.png"
[[ -n "$keep" ]] && cp "$work/shot.png" "$keep"
echo "PASS: both curves drawn where mapped"
