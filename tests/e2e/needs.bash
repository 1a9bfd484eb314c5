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
