#!/usr/bin/env bash
# Memory of translator once it has started: the proportional set size (PSS) of the program and of every process
# it started (the page engine's helpers), summed from /proc/<pid>/smaps_rollup 3 s after the main window shows,
# on a virtual X server of its own (xcb, as users run it). Prints the median of the runs; the target is at most
# 160 MB. With a second program (another build of translator, in a suite folder of its own), both are measured
# in the same runs, one after the other, and the ratio is printed too.
#   bench/memory/memory.sh <suite folder> [runs] [other translator]
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
SUITE="$(cd "${1:?usage: memory.sh <suite folder> [runs] [other translator]}" && pwd)"
RUNS="${2:-3}"
OTHER="${3:+$(realpath "$3")}"
PROGRAM="$SUITE/translator"
SETTLE=3 # seconds after the window shows
TARGET_KB=$((160 * 1024))

if [ ! -x "$PROGRAM" ]; then
    echo "memory: $PROGRAM is not built" >&2
    exit 1
fi
for tool in Xvfb xdotool setsid; do
    if ! command -v "$tool" >/dev/null; then
        echo "memory: $tool is missing" >&2
        exit 1
    fi
done

# every run on a display of its own
if [ -z "${QEL_MEMORY_ON_XVFB:-}" ]; then
    QEL_MEMORY_ON_XVFB=1 exec "$HERE/../../tests/support/with-xvfb" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
# the page engine refuses to start sandboxed as root
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# The process and all its descendants, one pid a line.
family() {
    echo "$1"
    local child
    for child in $(pgrep -P "$1" || true); do
        family "$child"
    done
}

# One run of a program: prints "pss_kB rss_kB processes", or nothing when its window did not show.
measure() {
    local program="$1"
    local log
    log="$(mktemp)"
    (cd "$(dirname "$program")" && exec setsid "$program") >"$log" 2>&1 &
    local pid=$!
    local shown=0
    if timeout 60 xdotool search --sync --onlyvisible --name '^QelDictionary - ' >/dev/null 2>&1; then
        shown=1
        sleep "$SETTLE"
    fi
    local pss=0 rss=0 count=0 each value
    if [ "$shown" = 1 ]; then
        for each in $(family "$pid"); do
            value="$(awk '/^Pss:/ { p = $2 } /^Rss:/ { r = $2 } END { if (p != "") print p, r }' \
                "/proc/$each/smaps_rollup" 2>/dev/null || true)"
            [ -n "$value" ] || continue
            pss=$((pss + ${value% *}))
            rss=$((rss + ${value#* }))
            count=$((count + 1))
        done
    fi
    kill -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$shown" = 1 ]; then
        echo "$pss $rss $count"
    else
        echo "memory: the window of $program did not show; its output:" >&2
        tail -n 20 "$log" >&2
    fi
    rm -f "$log"
}

median() {
    sort -n | awk '{ v[NR] = $0 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

# Engine processes of other programs share library pages with ours, which lowers our proportional share.
others="$(pgrep -c -f QtWebEngineProcess || true)"
if [ "${others:-0}" -gt 0 ]; then
    echo "memory: note: $others page-engine processes of other programs run now; they share pages with ours" >&2
fi

declare -a pss_runs=() rss_runs=() count_runs=() other_runs=()
for run in $(seq 1 "$RUNS"); do
    read -r pss rss count < <(measure "$PROGRAM")
    pss_runs+=("$pss")
    rss_runs+=("$rss")
    count_runs+=("$count")
    if [ -n "$OTHER" ]; then
        read -r other _ _ < <(measure "$OTHER")
        other_runs+=("$other")
    fi
done

pss="$(printf '%s\n' "${pss_runs[@]}" | median)"
rss="$(printf '%s\n' "${rss_runs[@]}" | median)"
count="$(printf '%s\n' "${count_runs[@]}" | median)"
printf '%-44s %12s %12s %10s\n' "translator, ${SETTLE} s after its window shows ($RUNS runs, median)" "PSS (MB)" "RSS (MB)" "processes"
awk -v p="$pss" -v r="$rss" -v c="$count" 'BEGIN { printf "%-44s %12.1f %12.1f %10d\n", "this build", p / 1024, r / 1024, c }'
if [ -n "$OTHER" ]; then
    other="$(printf '%s\n' "${other_runs[@]}" | median)"
    awk -v p="$other" -v name="$OTHER" 'BEGIN { printf "%-44s %12.1f\n", name, p / 1024 }'
    awk -v a="$pss" -v b="$other" 'BEGIN { if (b > 0) printf "ratio this / other: %.2f\n", a / b }'
fi
awk -v p="$pss" -v t="$TARGET_KB" 'BEGIN { printf "target at most %.0f MB: %s\n", t / 1024, p <= t ? "met" : "NOT met" }'
