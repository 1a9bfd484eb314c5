#!/usr/bin/env bash
# A thousand (or $1) kills of the game while it buys and wins, each checked for
# coins and purchases in agreement on reopen; and as many stops with another
# copy started at once, which must read all of it. ctest runs a couple of dozen.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${THROTTLE_BUILD_DIR:-build}
[[ -x $build_dir/throttle_tests ]] || scripts/setup.sh
THROTTLE_CRASH_TRIALS=${1:-1000} "$build_dir"/throttle_tests --gtest_filter='CrashLedger.*'
