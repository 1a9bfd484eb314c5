#!/usr/bin/env bash
# Builds the game to WebAssembly into build-web/ (or $THROTTLE_WEB_BUILD_DIR)
# with emscripten: the page, and the engine's tests that node runs. Quick when
# nothing changed. scripts/setup.sh installs emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${THROTTLE_WEB_BUILD_DIR:-build-web}
jobs=${THROTTLE_JOBS:-$(nproc)}
# emscripten's optimising passes are node programs that need Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# THROTTLE_WERROR changes the build only when it is given: ./play and ./test share it.
werror=(${THROTTLE_WERROR:+-DTHROTTLE_WERROR=$THROTTLE_WERROR})
if [[ ! -f $build_dir/CMakeCache.txt ]]; then
    emcmake cmake -S web -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${werror[@]}" >&2
else
    cmake -S web -B "$build_dir" "${werror[@]}" >/dev/null
fi
cmake --build "$build_dir" -j "$jobs" --target ${THROTTLE_WEB_TARGETS:-all} >&2
