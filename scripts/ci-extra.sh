#!/usr/bin/env bash
# CI extra: the whole test binary under ThreadSanitizer. The AdMob network calls
# back on a thread of its own; this is where a hand-over to the main thread that
# went missing shows up, whichever test it hides in. Only the test binary is
# built: the benchmarks count allocations with their own operator new, which is
# no place for a sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== tests under ThreadSanitizer"
export THROTTLE_BUILD_DIR=build-tsan
THROTTLE_BUILD_TYPE=Debug THROTTLE_WERROR=ON THROTTLE_SANITIZE=thread THROTTLE_TARGETS=throttle_tests \
    scripts/setup.sh
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$THROTTLE_BUILD_DIR"/throttle_tests
