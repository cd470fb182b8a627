#!/usr/bin/env bash
# Writes onto a full file system: a 1 MiB tmpfs, filled, that already holds the file to be
# replaced. The pictures (--output, PNG and a large BMP), the CSV (--csv) and the window's Save As of a plot file each
# fail with the system's reason, exit 1 on the command line, and leave the old file whole and no
# temporary file behind. Needs root to mount; says so and skips where mounting fails.
#
#   full_disk.sh <zentorak> <plotdocument_test>
set -euo pipefail

program=$(realpath "$1")
qt_test=$(realpath "$2")
work=$(mktemp -d)
full=$work/full
mkdir "$full"
cleanup() {
    umount "$full" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=1m tmpfs "$full" 2>/dev/null; then
    echo "skipped: cannot mount a tmpfs here (needs root)"
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The system's reasons in English, whatever the machine's locale.
export LC_ALL=C

# The old files, made while there is room, then every free byte taken.
"$program" -e 'sin(x)' --output "$full/keep.png"
"$program" -e 'sin(x)' --samples 10 --csv "$full/keep.csv"
"$program" -e 'sin(x)' --size 20x20 --output "$full/keep.bmp"
printf 'zentorak-plot 1\nformulas:\nx\n' >"$full/keep.zplot"
cp "$full/keep.png" "$full/keep.csv" "$full/keep.bmp" "$full/keep.zplot" "$work/"
# Takes every free byte, also what a failed case may have freed, so that each case starts full.
fill_up() {
    cat /dev/zero >>"$full/fill" 2>/dev/null || true
    [[ $(df --output=avail "$full" | tail -1) -eq 0 ]] || fail "the tmpfs is not full"
}

# One command line: status 1, the message with the system's reason, the old file intact.
expect_refusal() {
    local name=$1
    shift
    local status=0
    fill_up
    "$program" "$@" 2>"$work/stderr" || status=$?
    [[ $status -eq 1 ]] || fail "$*: exit status $status, not 1"
    local want="zentorak: A fájl nem írható (No space left on device): $full/$name."
    grep -qxF "$want" "$work/stderr" || fail "$*: said '$(cat "$work/stderr")', not '$want'"
    cmp -s "$full/$name" "$work/$name" || fail "$*: $name changed"
}
expect_refusal keep.png -e 'sin(x)' --output "$full/keep.png"
expect_refusal keep.csv -e 'sin(x)' --samples 10 --csv "$full/keep.csv"
# A large BMP fails in the middle of its pixel rows.
expect_refusal keep.bmp -e 'sin(x)' --size 2000x1000 --output "$full/keep.bmp"

# The window's Save As, through its Qt test, from the test's own folder.
fill_up
(cd "$(dirname "$qt_test")" &&
    XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen ZENTORAK_FULL_FOLDER=$full \
        "$qt_test" saveOnAFullDiskKeepsTheOldFile) >"$work/qt.log" 2>&1 ||
    fail "Save As: $(grep -E 'FAIL|Loc' "$work/qt.log" | head -4)"
grep -q '^SKIP' "$work/qt.log" && fail "Save As was skipped"

leftovers=$(ls -A "$full" | grep -vxE 'fill|keep\.(png|csv|bmp|zplot)' || true)
[[ -z $leftovers ]] || fail "temporary files left behind: $leftovers"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "PASS: a full disk fails with the system's reason and keeps the old picture, CSV and plot file"
