#!/usr/bin/env bash
# What a steady racing frame costs in the page against natively, on this
# machine in one run: the native benchmarks (build/throttle_bench) and the
# same frames timed in headless Chromium (tests/web/frame_cost.js), all
# medians in microseconds, and each of the page's beside its native
# counterpart: the engine's frame beside BM_RaceFrame, the whole frame
# (the engine's, the session's reading of it and the drawing) beside
# BM_PageFrame. Run after ./test (it builds both).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${THROTTLE_BUILD_DIR:-build}
page_dir=${THROTTLE_WEB_BUILD_DIR:-build-web}/page

native=$("$build_dir/throttle_bench" --benchmark_filter='^BM_(RaceFrame|PageWorldFrame|PageFrame)$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_time_unit=us 2>/dev/null | awk '/_median/ { sub(/_median$/, "", $1); print $1, $2 }')
echo "native (median of 5, µs a frame):"
awk '{ printf "  %-22s %s\n", $1, $2 }' <<<"$native"

source tests/web/serve_page.bash
serve_page "$page_dir"
page=$(NODE_PATH=tests/web/node_modules node tests/web/frame_cost.js)
echo "in the page (headless Chromium, median of 7 runs of 20000 frames, µs a frame):"
awk '{ printf "  %-22s %s\n", $1, $2 }' <<<"$page"

echo "the page against natively:"
awk 'NR == FNR { native[$1] = $2; next }
     $1 == "page_world_frame_us" { printf "  engine frame           %.2f x BM_RaceFrame\n", $2 / native["BM_RaceFrame"] }
     $1 == "page_frame_us"       { printf "  whole frame            %.2f x BM_PageFrame\n", $2 / native["BM_PageFrame"] }' \
    <(echo "$native") <(echo "$page")
