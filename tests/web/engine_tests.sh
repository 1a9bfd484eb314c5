#!/usr/bin/env bash
# The engine's tests built to WebAssembly (scripts/web-build.sh), run by node,
# so that the page's engine is the one the native tests check.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${THROTTLE_WEB_BUILD_DIR:-build-web}
# Left out: what needs a second thread (a page has one; the ad SDK's worker
# runs on the main thread there), and a test whose scene needs classes that
# only the console's tests declare.
skip=AdMobSdk.CallsBackOnItsOwnThreadAndTheMainThreadSeesTheNewState
skip+=:EngineMainQueue.CallsFromOtherThreadsRunOnceInOrderWhileTheMainThreadDrains
skip+=:Utf8.ALimitedFieldKeepsWholeCharactersUpToItsLimit
# Node's own fetch cannot read the .wasm beside the script from a plain path.
node --no-experimental-fetch "$build_dir/throttle_web_tests.js" --gtest_brief=1 --gtest_filter="-$skip"
