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

# Desktop integration on the X server: the program's windows carry the icon (_NET_WM_ICON) and
# a WM_CLASS whose class is the desktop entry's StartupWMClass, so the desktop puts the running
# program under its menu entry.
window_has_icon() { xprop -id "$1" _NET_WM_ICON | grep -q 'Icon ('; }

window_identity() {
    local program=$1 work entry wanted
    entry="$(dirname "$program")/../share/applications/io.github.zentorak.Zentorak.desktop"
    wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [[ -n "$wanted" ]] || x11_fail "$entry: no StartupWMClass"
    work=$(mktemp -d)
    x11_start_main_window "$work" "$program"
    local class
    class=$(xprop -id "$X11_MAIN" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
    [[ "$class" == "$wanted" ]] || x11_fail "$program: WM_CLASS class '$class', entry says '$wanted'"
    # The icon may reach the X server after the window is mapped; a missing one times out.
    x11_wait_for "$program: the main window's icon" window_has_icon "$X11_MAIN"
    kill "$X11_PROGRAM_PID" 2>/dev/null || true
    wait "$X11_PROGRAM_PID" 2>/dev/null || true
    rm -rf "$work"
    echo "PASS: $program: WM_CLASS $class as StartupWMClass, and the window icon"
}

if [[ "${1:-}" == --inside ]]; then
    shift
    trap x11_cleanup EXIT
    x11_on_fail() { import -window root "${SHOT:-/tmp/check-install.png}" 2>/dev/null || true; }
    x11_start_openbox
    for program in "$@"; do plot_resize_close "$program"; window_identity "$program"; done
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

# The plot file type: the installed shared-mime-info package is accepted by
# update-mime-database, gives *.zplot and the first line "zentorak-plot" the type, and the
# desktop entry opens that type with the file as its argument.
check_mime_type() {
    local prefix=$1 mime type=application/x-zentorak-plot report
    mime=$(mktemp -d -p "$tmp")
    local entry=$prefix/share/applications/$app_id.desktop
    cp -r "$prefix/share/mime/packages" "$mime/"
    report=$(update-mime-database "$mime" 2>&1 | grep -v -e 'not in the search path' \
        -e 'XDG_DATA' -e 'environment variables' -e 'be able to find it' \
        -e 'directories currently searched' -e '^- ' -e '^$' || true)
    [[ -z "$report" ]] || x11_fail "update-mime-database: $report"
    grep -qx "[0-9]*:$type:\*\.zplot" "$mime/globs2" || x11_fail "no glob *.zplot for $type"
    grep -aq "^>0=.*zentorak-plot" "$mime/magic" || x11_fail "no magic zentorak-plot for $type"
    grep -qx "MimeType=$type;" "$entry" || x11_fail "the desktop entry does not name $type"
    grep -qx 'Exec=zentorak %f' "$entry" || x11_fail "the desktop entry does not pass the file"
    if desktop-file-validate "$entry" | grep -q .; then
        x11_fail "desktop-file-validate has more to say: $(desktop-file-validate "$entry")"
    fi
    echo "PASS: the plot file type $type and the desktop entry that opens it"
}

# The documents of the version: the metainfo's release notes and the Debian changelog name
# everything it brings; the man page's SEE ALSO names only what the package installs; the
# README's package command builds no test or benchmark.
check_documents() {
    local root=$1 source=$2 notes changelog seealso topic path
    notes=$(sed -n '/<release /,/<\/release>/p' "$root/usr/share/metainfo/$app_id.metainfo.xml")
    changelog=$(zcat "$root/usr/share/doc/zentorak/changelog.gz")
    for topic in 'plot files' 'export' 'command line' 'zoom' 'view options' 'readable axes' \
        'progress bar' 'read-out' 'icon' 'x-zentorak-plot\|file type'; do
        grep -qi "$topic" <<<"$notes" || x11_fail "the metainfo release notes miss '$topic'"
        grep -qi "$topic" <<<"$changelog" || x11_fail "the changelog misses '$topic'"
    done
    seealso=$(zcat "$root/usr/share/man/man1/zentorak.1.gz" | sed -n '/^\.SH SEE ALSO/,/^\.SH /p')
    [[ -n "$seealso" ]] || x11_fail "the man page has no SEE ALSO"
    ! grep -qi 'source tree\|ui/help' <<<"$seealso" || x11_fail "SEE ALSO points into the sources"
    for path in $(grep -o '/usr/[^ ]*' <<<"$seealso"); do
        [[ -e "$root$path" ]] || x11_fail "SEE ALSO names $path, which the package does not hold"
    done
    local configure
    configure=$(grep -m1 '^    cmake -S . -B build/package' "$source/README.md" | sed 's/^ *//')
    [[ -n "$configure" ]] || x11_fail "the README has no package command"
    (cd "$source" && eval "${configure//build\/package/$tmp/package}" >/dev/null)
    local extra
    extra=$(cmake --build "$tmp/package" --target help | grep -E '_test|bench|fuzz' || true)
    [[ -z "$extra" ]] || x11_fail "the README's package build makes tests: $extra"
    echo "PASS: release notes, changelog, SEE ALSO and the README's package command"
}

check_mime_type "$tmp/prefix"
check_mime_type "$tmp/root/usr"
check_documents "$tmp/root" "$(dirname "$0")/../.."
