#!/usr/bin/env bash
# CI extra: the ad networks and controllers under ThreadSanitizer. The AdMob
# network calls back on a thread of its own; this is where a hand-over to the
# main thread that went missing shows up.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== ad tests under ThreadSanitizer"
THROTTLE_WERROR=ON THROTTLE_BUILD_DIR=build-tsan THROTTLE_SANITIZE=thread scripts/setup.sh
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/throttle_tests \
    --gtest_filter='SimNetwork*:AdMobSdk*:MaxSdk*:AdPresenter*:GoogleAdMobController*:ApplovinAdController*:AdControllers*:StoreManager*:AdsConsole*:AdScenes*:AdsInARace*'
