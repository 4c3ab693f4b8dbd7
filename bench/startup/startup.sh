#!/usr/bin/env bash
# Start-up of translator: time from start to main window shown, and peak memory, as whole-process figures
# from /usr/bin/time -v. Compares the build as it starts (page views made lazily) with the same build whose
# page views never make their engine; a third line, for information, runs on until the encyclopedia's start
# page has loaded in its engine.
#   bench/startup/startup.sh <suite folder> [runs]
set -euo pipefail

SUITE="${1:?usage: startup.sh <suite folder> [runs]}"
RUNS="${2:-5}"
PROGRAM="$SUITE/translator"
TIME=/usr/bin/time

if [ ! -x "$PROGRAM" ]; then
    echo "startup: $PROGRAM is not built" >&2
    exit 1
fi
if [ ! -x "$TIME" ]; then
    echo "startup: $TIME is missing (Debian package: time)" >&2
    exit 1
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export QTWEBENGINE_DISABLE_SANDBOX="${QTWEBENGINE_DISABLE_SANDBOX:-1}"
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"

# One run: prints "seconds kilobytes".
measure() {
    local report
    report="$(mktemp)"
    env "$@" "$TIME" -v "$PROGRAM" >/dev/null 2>"$report" || true
    local elapsed rss
    elapsed="$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$report")"
    rss="$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$report")"
    rm -f "$report"
    # m:ss.cc or h:mm:ss into seconds
    echo "$elapsed" | awk -F: -v rss="$rss" '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; printf "%.3f %d\n", s, rss }'
}

# The median of the runs of one variant: prints "seconds kilobytes".
variant() {
    local results=()
    for _ in $(seq 1 "$RUNS"); do
        results+=("$(measure "$@")")
    done
    printf '%s\n' "${results[@]}" | sort -n | awk '{ t[NR] = $1; m[NR] = $2 } END { i = int((NR + 1) / 2); print t[i], m[i] }'
}

# one run first, so that both variants meet warm file caches
measure QEL_WEB_VIEWS=on QEL_EXIT_WHEN=shown >/dev/null
read -r bare_time bare_rss < <(variant QEL_WEB_VIEWS=off QEL_EXIT_WHEN=shown)
read -r lazy_time lazy_rss < <(variant QEL_WEB_VIEWS=on QEL_EXIT_WHEN=shown)
read -r pages_time pages_rss < <(variant QEL_WEB_VIEWS=on QEL_EXIT_WHEN=pages)

printf '%-34s %10s %14s\n' "translator start-up ($RUNS runs, median)" "seconds" "peak RSS (kB)"
printf '%-34s %10s %14s\n' "page views never made" "$bare_time" "$bare_rss"
printf '%-34s %10s %14s\n' "page views as the load asks" "$lazy_time" "$lazy_rss"
printf '%-34s %10s %14s\n' "(until the first page has loaded)" "$pages_time" "$pages_rss"
awk -v a="$lazy_time" -v b="$bare_time" 'BEGIN {
    ratio = b > 0 ? a / b : 0
    printf "ratio %.2f (target at most 1.50): %s\n", ratio, ratio <= 1.5 ? "met" : "NOT met"
}'
