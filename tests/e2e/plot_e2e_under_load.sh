#!/usr/bin/env bash
# The end-to-end plot test several times in a row with every core kept busy, as on a loaded
# machine, where the window manager's placement and the program's own moves race: counts the
# runs that fail and fails when any does. Starts the busy loops itself and ends them.
#
#   plot_e2e_under_load.sh <runs> <zentorak program> <nothing.bmp> [screenshot of a failure]
set -uo pipefail

readonly SKIP=77
runs=$1
shift
here=$(dirname "$(realpath "$0")")

busy=()
stop_busy() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait "${busy[@]}" 2>/dev/null || true
}
trap stop_busy EXIT
# Each busy loop also ends by itself, should this script be killed before its trap runs.
readonly BUSY_SECONDS_AT_MOST=3600
for ((core = 0; core < $(nproc); ++core)); do
    timeout "$BUSY_SECONDS_AT_MOST" yes >/dev/null &
    busy+=($!)
done

failures=0
for ((run = 1; run <= runs; ++run)); do
    "$here/plot_e2e.sh" "$@"
    status=$?
    ((status == SKIP)) && exit "$SKIP"
    if ((status != 0)); then
        failures=$((failures + 1))
        echo "run $run of $runs failed"
    fi
done
echo "$runs runs under load, $failures failed"
((failures == 0))
