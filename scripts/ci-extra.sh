#!/usr/bin/env bash
# CI extra: the whole test binary under ThreadSanitizer. The AdMob network calls
# back on a thread of its own; this is where a hand-over to the main thread that
# went missing shows up, whichever test it hides in. Only the test binary is
# built: the benchmarks count allocations with their own operator new, which is
# no place for a sanitizer. The binary runs in shards side by side (every test
# in exactly one of them), since the career tests alone take minutes under it.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== tests under ThreadSanitizer"
export THROTTLE_BUILD_DIR=build-tsan
THROTTLE_BUILD_TYPE=Debug THROTTLE_WERROR=ON THROTTLE_SANITIZE=thread THROTTLE_TARGETS=throttle_tests \
    scripts/setup.sh
shards=${THROTTLE_JOBS:-$(nproc)}
((shards > 8)) && shards=8
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for ((i = 0; i < shards; i++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
        "$THROTTLE_BUILD_DIR"/throttle_tests >"$logs/$i" 2>&1 &
    pids+=($!)
done
failed=0
for ((i = 0; i < shards; i++)); do
    if ! wait "${pids[$i]}"; then
        echo "-- shard $i of $shards failed:"
        cat "$logs/$i"
        failed=1
    fi
done
tests=$(cat "$logs"/* | grep -c '^\[       OK \]' || true)
echo "ThreadSanitizer: $tests tests passed in $shards shards"
exit $failed
