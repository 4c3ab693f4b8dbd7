#!/usr/bin/env bash
# Memory of translator once it has started: the proportional set size (PSS) of the program and of every process
# it started (the page engine's helpers), summed from /proc/<pid>/smaps_rollup 3 s after the main window shows,
# on a virtual X server of its own (xcb, as users run it). Prints the median of the runs; the target is at most
# 160 MB. With a second program (another build of translator, in a suite folder of its own), both are measured
# in the same runs, one after the other, and the ratio is printed too.
# Other programs that map the same libraries (any Qt program, another page engine) lower the proportional figure,
# so it moves with what else runs on the machine. With QEL_GROUP_PAGES naming the group_pages tool (the
# bench_memory target sets it) and as root, a second column counts every resident page of the group once: the
# proportional memory the group would have if nothing else ran.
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

# One run of a program: prints "pss_kB rss_kB processes alone_kB" (alone "-" when it cannot be counted), or
# nothing when its window did not show.
measure() {
    local program="$1"
    local log runtime
    log="$(mktemp)"
    # a runtime folder of its own: the instance lock of a translator running elsewhere does not stop this one
    runtime="$(mktemp -d)"
    (cd "$(dirname "$program")" && XDG_RUNTIME_DIR="$runtime" exec setsid "$program") >"$log" 2>&1 &
    local pid=$!
    local shown=0
    if timeout 60 xdotool search --sync --onlyvisible --name '^QelDictionary - ' >/dev/null 2>&1; then
        shown=1
        sleep "$SETTLE"
    fi
    local pss=0 rss=0 count=0 alone="-" each value group
    if [ "$shown" = 1 ]; then
        group="$(family "$pid")"
        if [ -n "${QEL_GROUP_PAGES:-}" ] && [ -x "$QEL_GROUP_PAGES" ]; then
            # shellcheck disable=SC2086 # one pid a word
            alone="$("$QEL_GROUP_PAGES" $group 2>/dev/null || echo -)"
        fi
        for each in $group; do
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
        echo "$pss $rss $count $alone"
    else
        echo "memory: the window of $program did not show; its output:" >&2
        tail -n 20 "$log" >&2
    fi
    rm -f "$log"
    rm -rf "$runtime"
}

median() {
    sort -n | awk '{ v[NR] = $0 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

# Engine processes of other programs share library pages with ours, which lowers our proportional share.
others="$(pgrep -c -f QtWebEngineProcess || true)"
if [ "${others:-0}" -gt 0 ]; then
    echo "memory: note: $others page-engine processes of other programs run now; they share pages with ours" >&2
fi

declare -a pss_runs=() rss_runs=() count_runs=() alone_runs=() other_runs=() other_alone_runs=()
for _ in $(seq 1 "$RUNS"); do
    if read -r pss rss count alone < <(measure "$PROGRAM"); then
        pss_runs+=("$pss")
        rss_runs+=("$rss")
        count_runs+=("$count")
        alone_runs+=("$alone")
    fi
    if [ -n "$OTHER" ] && read -r other _ _ other_alone < <(measure "$OTHER"); then
        other_runs+=("$other")
        other_alone_runs+=("$other_alone")
    fi
done
if [ ${#pss_runs[@]} -eq 0 ] || { [ -n "$OTHER" ] && [ ${#other_runs[@]} -eq 0 ]; }; then
    echo "memory: no run could be measured" >&2
    exit 1
fi

# megabytes with one decimal, or "-"
mb() {
    awk -v k="$1" 'BEGIN { if (k == "-" || k == "") print "-"; else printf "%.1f", k / 1024 }'
}
# the median of a list that may hold "-": "-" when any run could not be counted
median_or_none() {
    if printf '%s\n' "$@" | grep -qx -- '-'; then echo -; else printf '%s\n' "$@" | median; fi
}

pss="$(printf '%s\n' "${pss_runs[@]}" | median)"
rss="$(printf '%s\n' "${rss_runs[@]}" | median)"
count="$(printf '%s\n' "${count_runs[@]}" | median)"
alone="$(median_or_none "${alone_runs[@]}")"
printf '%s s after the window shows, median of %s runs\n' "$SETTLE" "${#pss_runs[@]}"
printf '%-44s %10s %10s %10s %10s\n' "" "PSS (MB)" "alone (MB)" "RSS (MB)" "processes"
printf '%-44s %10s %10s %10s %10s\n' "this build" "$(mb "$pss")" "$(mb "$alone")" "$(mb "$rss")" "$count"
# every run's figure, to show how far the runs spread
runs_mb() {
    local each
    for each in "$@"; do printf ' %s' "$(mb "$each")"; done
}
printf 'each run, PSS (MB):%s\n' "$(runs_mb "${pss_runs[@]}")"
if [ -n "$OTHER" ]; then
    other="$(printf '%s\n' "${other_runs[@]}" | median)"
    other_alone="$(median_or_none "${other_alone_runs[@]}")"
    printf '%-44s %10s %10s\n' "$OTHER" "$(mb "$other")" "$(mb "$other_alone")"
    printf 'each run of it, PSS (MB):%s\n' "$(runs_mb "${other_runs[@]}")"
    awk -v a="$pss" -v b="$other" -v c="$alone" -v d="$other_alone" 'BEGIN {
        printf "ratio this / other: PSS %.2f", a / b
        if (c != "-" && d != "-") printf ", alone %.2f", c / d
        printf "\n"
    }'
fi
awk -v p="$pss" -v a="$alone" -v t="$TARGET_KB" 'BEGIN {
    printf "target PSS at most %.0f MB: %s", t / 1024, p <= t ? "met" : "NOT met"
    if (a != "-") printf " (alone: %s)", a <= t ? "met" : "NOT met"
    printf "\n"
}'
