#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only when missing), then
# configures and builds into build/ (or $THROTTLE_BUILD_DIR). Quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsqlite3-dev sqlite3 nlohmann-json3-dev libcli11-dev libncurses-dev tmux
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core fonts-droid-fallback
          xvfb xauth xdotool imagemagick python3  # the window's runs on a virtual display (imagemagick: grabbing it)
          emscripten node-acorn chromium)  # the page (scripts/web-build.sh) and its browser tests
# npm may come with node (not Debian's); Debian's own only where there is none.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}" >&2
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >&2
fi

# The browser tests' driver (tests/web/package-lock.json), installed as locked.
if [[ ! -d tests/web/node_modules/puppeteer-core || tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]]; then
    echo "setup: installing the browser tests' packages" >&2
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >&2)
fi

build_dir=${THROTTLE_BUILD_DIR:-build}
cmake_args=(-DCMAKE_BUILD_TYPE=${THROTTLE_BUILD_TYPE:-RelWithDebInfo}
            -DTHROTTLE_WERROR=${THROTTLE_WERROR:-OFF} -DTHROTTLE_SANITIZE=${THROTTLE_SANITIZE:-})
jobs=${THROTTLE_JOBS:-$(nproc)}
# THROTTLE_QUIET (./play) shows one progress line while it builds and nothing
# when there is nothing to build; the tools' own output only when they fail.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
quietly() {
    if [[ -z ${THROTTLE_QUIET:-} ]]; then "$@" >&2; return; fi
    "$@" >"$log" 2>&1 || { cat "$log" >&2; return 1; }
}
# A build directory keeps the generator it was made with (Unix Makefiles, an
# IDE's); a new one gets Ninja, or the generator CMAKE_GENERATOR names.
if [[ ! -f $build_dir/CMakeCache.txt ]]; then
    quietly cmake -S . -B "$build_dir" -G "${CMAKE_GENERATOR:-Ninja}" "${cmake_args[@]}"
else
    cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
fi
# THROTTLE_TARGETS narrows the build (./play needs only the game itself).
if [[ -z ${THROTTLE_QUIET:-} ]]; then
    cmake --build "$build_dir" -j "$jobs" --target ${THROTTLE_TARGETS:-all} >&2
elif ! cmake --build "$build_dir" -j "$jobs" --target ${THROTTLE_TARGETS:-all} 2>&1 | tee "$log" |
        awk '/^\[[0-9]+\/[0-9]+\]/ { split(substr($1, 2), n, "/"); printf "\rbuilding the game: %d of %d steps ", n[1], n[2] > "/dev/stderr"; shown = 1 }
             END { if (shown) printf "\r\033[K" > "/dev/stderr" }'; then
    cat "$log" >&2
    exit 1
fi
