#!/usr/bin/env bash
# The installed program, two ways: "cmake --install" into a temporary prefix and the Debian
# package (cpack -G DEB) extracted into another temporary folder. Checks the desktop entry and
# the metainfo, runs lintian on the package, and for each install: "zentorak --version" prints
# the version, and on a real X server (Xvfb, openbox), started from an empty working directory,
# a formula is plotted, the plot window resized and closed with the curve drawn and no message
# box (the blank picture comes from the installed data folder).
#
#   check-install.sh <release build folder>
set -euo pipefail

readonly TIMEOUT_SECONDS=20
source "$(dirname "$0")/../e2e/x11lib.sh"

# One installed program on the X server, started from an empty working directory.
plot_resize_close() {
    local program=$1 work
    work=$(mktemp -d)
    x11_start_main_window "$work" "$program"
    local main=$X11_MAIN pid=$X11_PROGRAM_PID

    # The formula box is at (8, 96) in the client area below the menu bar; "Ok" at (360, 8).
    xdotool mousemove --window "$main" 200 190 click 1
    xdotool type --delay 20 'x/100'
    xdotool mousemove --window "$main" 397 45 click 1

    local plot
    plot=$(x11_window '^Kirajzol$')
    [[ -n "$plot" ]] || x11_fail "$program: no plot window after Ok"
    curve_drawn() {
        local ox oy
        read -r ox oy < <(x11_client_origin "$plot")
        (($(x11_count_colour FF0000 "$ox" "$oy" 600 400) > 100))
    }
    no_message_box() { [[ -z "$(x11_message_boxes zentorak)" ]]; }
    x11_wait_for "the curve" curve_drawn

    # A resize loads the blank picture and draws again at the new size. The picture from before
    # the resize has the curve too: only a changed picture with the curve is the new one, and
    # once it is there the resize has been handled and any message box is up.
    picture() {
        local ox oy
        read -r ox oy < <(x11_client_origin "$plot")
        import -window root -crop "600x400+${ox}+${oy}" -depth 8 txt:- 2>/dev/null | md5sum
    }
    local before
    before=$(picture)
    xdotool windowsize "$plot" 640 480
    curve_redrawn() { [[ "$(picture)" != "$before" ]] && curve_drawn; }
    x11_wait_for "the curve drawn again after the resize" curve_redrawn
    no_message_box || x11_fail "$program: a message box after the resize"

    # Closing loads the blank picture too.
    xdotool windowactivate --sync "$plot" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
    plot_gone() { ! xdotool search --onlyvisible --name '^Kirajzol$' >/dev/null; }
    x11_wait_for "the plot window to close" plot_gone
    # The close is over once the main window is active again; a message box would hold the
    # focus instead.
    main_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$main" ]]; }
    x11_wait_for "the main window to be active again" main_active
    no_message_box || x11_fail "$program: a message box after the close"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$work"
    echo "PASS: $program plots, resizes and closes from an empty working directory"
}

if [[ "${1:-}" == --inside ]]; then
    shift
    trap x11_cleanup EXIT
    x11_on_fail() { import -window root "${SHOT:-/tmp/check-install.png}" 2>/dev/null || true; }
    x11_start_openbox
    for program in "$@"; do plot_resize_close "$program"; done
    exit 0
fi

build=$(realpath "$1")
x11_require_tools desktop-file-validate appstreamcli cpack dpkg-deb
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
app_id=io.github.zentorak.Zentorak

echo "-- install into a temporary prefix"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
desktop-file-validate "$tmp/prefix/share/applications/$app_id.desktop" | grep -v ': hint: ' || true
if desktop-file-validate "$tmp/prefix/share/applications/$app_id.desktop" | grep -qE ': error: '; then
    x11_fail "desktop-file-validate reports errors"
fi
metainfo_report=$(appstreamcli validate --no-net "$tmp/prefix/share/metainfo/$app_id.metainfo.xml" || true)
echo "$metainfo_report"
! grep -q '^E:' <<<"$metainfo_report" || x11_fail "appstreamcli reports errors"

echo "-- Debian package"
(cd "$build" && cpack -G DEB -B "$tmp/deb" >/dev/null)
deb="$tmp/deb/zentorak_${version}_amd64.deb"
[[ -f "$deb" ]] || x11_fail "no package $deb"
if command -v lintian >/dev/null; then
    lintian_report=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    echo "${lintian_report:-lintian: no tags}"
    ! grep -q '^E:' <<<"$lintian_report" || x11_fail "lintian reports errors"
fi
dpkg-deb -x "$deb" "$tmp/root"

programs=("$tmp/prefix/bin/zentorak" "$tmp/root/usr/bin/zentorak")
for program in "${programs[@]}"; do
    got=$(env -u DISPLAY "$program" --version)
    [[ "$got" == "zentorak $version" ]] || x11_fail "$program --version printed '$got'"
done
echo "PASS: both installs print the version $version"

x11_require_tools xvfb-run Xvfb openbox xdotool xwininfo import
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "${programs[@]}"
