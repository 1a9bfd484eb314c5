# What the window's end-to-end scripts share, sourced by each: the game binary
# ($bin), this folder ($here) and a work folder removed at exit ($work). Ends
# the script, passed, where there is no virtual display to run on (never in CI).
bin=${THROTTLE_BIN:-build/throttle}
[[ $bin == /* ]] || bin="$PWD/$bin"
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
    # CI must never pass by skipping: there the display packages are part of the set-up.
    if [[ ${CI:-} == true ]]; then echo "FAIL: xvfb-run or xauth is missing (scripts/setup.sh installs them)"; exit 1; fi
    echo "skipped: xvfb-run or xauth is not installed"
    exit 0
fi
if [[ ! -x $bin ]]; then echo "FAIL: no game binary at $bin"; exit 1; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
