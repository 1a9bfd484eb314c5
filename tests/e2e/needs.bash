# Sourced by the end-to-end runs. `needs TOOL...` skips the run when a tool is
# missing, except on CI, where the set-up installs them all and a skip would
# pass unseen. `needs_game` fails the run when there is no game binary.
needs() {
    local missing=() tool
    for tool in "$@"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
    ((${#missing[@]})) || return 0
    if [[ ${CI:-} == true ]]; then echo "FAIL: ${missing[*]} missing (scripts/setup.sh installs them)"; exit 1; fi
    echo "skipped: ${missing[*]} not installed"
    exit 0
}
needs_game() {
    if [[ ! -x $1 ]]; then echo "FAIL: no game binary at $1"; exit 1; fi
}
# The game under test, THROTTLE_BIN (build/throttle when unset) made absolute, in $bin.
find_game() {
    bin=${THROTTLE_BIN:-build/throttle}
    [[ $bin == /* ]] || bin="$PWD/$bin"
    needs_game "$bin"
}
# A work folder in $work, removed at the end of the run.
make_work() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
# Ends the run saying why, with the last of the console's replies and of the
# game's standard error (kept in $work/replies and $work/stderr).
fail() {
    echo "FAIL: $*"
    echo "----- replies -----"; tail -20 "$work/replies" 2>/dev/null
    echo "----- stderr -----"; grep -v '^\(Handle\|Sound\|Setting\)' "$work/stderr" 2>/dev/null | tail -20
    exit 1
}
# Plays the console lines in $work/script to the game's window on a virtual
# 1280x720 display (a fresh store in $work, the seed given or 7), the replies in
# $work/replies; ends the run when the window ends badly or a command fails.
run_window() {
    # The sanitizer builds: the display libraries keep what they allocate until exit.
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} timeout 120 \
        xvfb-run -a -s "-screen 0 1280x720x24" "$bin" window --console --store "$work/prefs.db" --seed "${1:-7}" \
        <"$work/script" >"$work/replies" 2>"$work/stderr"
    local rc=$?
    [[ $rc == 0 ]] || fail "the window ended with exit $rc"
    if grep -q '^error' "$work/replies"; then fail "a console command failed"; fi
}
