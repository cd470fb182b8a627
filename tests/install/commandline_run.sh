#!/usr/bin/env bash
# The real program's command line, as a user's shell runs it without a display:
# "--help" and "--version" answer on standard output with status 0, an unknown option answers on
# standard error with status 2, and none of them opens a window.
#
#   commandline_run.sh <zentorak program> <version>
set -euo pipefail
program=$1
version=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

# True when the file matches the pattern; the pattern "" asks for an empty file.
holds() {
    if [[ -z $2 ]]; then [[ ! -s $1 ]]; else grep -qE -- "$2" "$1"; fi
}

# expect <status> <stdout pattern> <stderr pattern> -- arguments...
expect() {
    local status=$1 want_out=$2 want_err=$3
    shift 4
    local got=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" "$@" \
        >"$out" 2>"$err" || got=$?
    if [[ $got != "$status" ]] || ! holds "$out" "$want_out" || ! holds "$err" "$want_err"; then
        echo "FAIL: zentorak $*: status $got (want $status)"
        echo "  stdout: $(head -c 300 "$out")"
        echo "  stderr: $(head -c 300 "$err")"
        failures=$((failures + 1))
    fi
}

expect 0 '^  -v, --version' '' -- --help
expect 0 '--help' '' -- -h
expect 0 "^zentorak ${version//./\\.}\$" '' -- --version
expect 0 "^zentorak ${version//./\\.}\$" '' -- -v
expect 2 '' '^zentorak: ismeretlen kapcsoló: --no-such-option$' -- --no-such-option
expect 2 '' '^Használat: zentorak' -- --no-such-option

((failures == 0)) && echo "PASS: the command line answers without a display"
exit $((failures > 0))
