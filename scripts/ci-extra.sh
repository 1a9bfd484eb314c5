#!/usr/bin/env bash
# CI extra: the ad networks and controllers under ThreadSanitizer. The AdMob
# network calls back on a thread of its own; this is where a hand-over to the
# main thread that went missing shows up. Only the test binary is built: the
# benchmarks count allocations with their own operator new, which is no place
# for a sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== ad tests under ThreadSanitizer"
build_dir=build-tsan
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTHROTTLE_WERROR=ON \
    -DTHROTTLE_SANITIZE=thread >/dev/null
cmake --build "$build_dir" --target throttle_tests -j "$(nproc)" >&2
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$build_dir"/throttle_tests \
    --gtest_filter='SimNetwork*:AdMobSdk*:MaxSdk*:AdPresenter*:GoogleAdMobController*:ApplovinAdController*:AdControllers*:StoreManager*:AdsConsole*:AdScenes*:AdsInARace*:RewardedFaults*'
