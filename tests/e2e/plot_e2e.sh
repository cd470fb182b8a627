#!/usr/bin/env bash
# End to end on a real X server: starts Zentorak under Xvfb with openbox, types two formulas,
# presses "Ok", waits for the plot window and checks on a screenshot that the red first curve and
# the blue second curve stand where the renderer's mapping puts their samples.
#
#   plot_e2e.sh <zentorak program> <nothing.bmp> [screenshot to keep]
#
# Exits 77 (skipped) when the X tools are missing.
set -euo pipefail

readonly TIMEOUT_SECONDS=60
source "$(dirname "$0")/x11lib.sh"

if [[ "${1:-}" != --inside ]]; then
    x11_require_tools xvfb-run Xvfb openbox xdotool xwininfo import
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
cleanup() {
    x11_cleanup
    rm -rf "$work"
}
trap cleanup EXIT

x11_on_fail() {
    [[ -f "$work/shot.png" && -n "$keep" ]] && cp "$work/shot.png" "$keep"
}
fail() { x11_fail "$@"; }

x11_start_openbox

# The program reads "nothing.bmp" from its current directory.
cp "$blank" "$work/nothing.bmp"
x11_start_main_window "$work" "$program"
main=$X11_MAIN

# The formula box is at (8, 96) in the client area below the menu bar; "Ok" at (360, 8), 75 x 25.
xdotool mousemove --window "$main" 200 190 click 1
xdotool type --delay 20 'x/100'
xdotool key Return
xdotool type --delay 20 -- '-x/100'
xdotool mousemove --window "$main" 397 45 click 1

plot=$(x11_window '^Kirajzol$')
[[ -n "$plot" ]] || fail "no plot window after Ok"
[[ -n "$(x11_window '^függvény nevek$')" ]] ||
    fail "no legend window"

client_origin() { x11_client_origin "$plot"; }

# The bitmap pixel (c, r) shows at client (c + 1, r + 1) below the copy's middle and at (c, r)
# beyond it (the stretched copy leaves one column and one row out near the middle). Samples of
# x/100 and -x/100 at the columns of x = -50 and x = 50 (200 and 600) lie within rows 147..148
# (value 0.5) and 422..423 (value -0.5) of the 800 x 600 bitmap; the boxes allow for both.
curve_at() {
    local colour=$1 column=$2 row=$3
    read -r ox oy < <(client_origin)
    (($(x11_count_colour "$colour" $((ox + column - 1)) $((oy + row - 2)) 4 6) > 0))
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
(($(x11_count_colour 000000 $((ox + 60)) $((oy + 285)) 1 3) > 0)) || fail "no horizontal axis at row 285"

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
