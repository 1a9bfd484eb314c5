#!/usr/bin/env bash
# Plays the game in a real window on a virtual display (Xvfb) with keys sent
# as a player types them (xdotool), recording the session with --record: a
# new rider names themselves, claims the welcome gift and quits through the
# question, having said no to it once. The record played again through the console
# must end with the same store.
#   THROTTLE_BIN=build/throttle bash tests/e2e/window_record.sh
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/needs.bash"
needs xvfb-run xauth xdotool sqlite3 python3
find_game
make_work
fail() {
    echo "FAIL: $*"
    echo "----- record -----"; head -40 "$work/record" 2>/dev/null
    echo "----- stderr -----"; grep -v '^\(Handle\|Sound\|Setting\)' "$work/stderr" 2>/dev/null | tail -20
    exit 1
}

# The player, on the virtual display: waits for the window, then keys with pauses between, as hands give them.
cat >"$work/player" <<EOF
#!/usr/bin/env bash
"$bin" window --store "$work/prefs.db" --seed 11 --fps 30 --record "$work/record" 2>"$work/stderr" &
game=\$!
wid=\$(timeout 30 xdotool search --sync --onlyvisible --name '^Throttle\$' | head -1)
[[ -n \$wid ]] || { kill \$game; exit 10; }
xdotool windowfocus "\$wid"; xdotool mousemove --window "\$wid" 5 5
sleep 12  # the splash, then the name panel comes up (about 4 s in; slower builds take longer)
k() { xdotool key "\$@"; sleep 0.7; }
xdotool type --delay 120 "Zoe"; sleep 0.5
k Return        # the name, done and sent as OK sends it
sleep 1
k Return        # the welcome gift
sleep 1
k ctrl+q        # asks first
k n             # plays on
sleep 1
k ctrl+q
k y
wait \$game
EOF
chmod +x "$work/player"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$work/player"
rc=$?
[[ $rc == 10 ]] && fail "the window did not come up"
[[ $rc == 0 ]] || fail "the window ended with exit $rc"
[[ -s $work/record ]] || fail "nothing was recorded"
grep -q '^type Menu/ProfilePnl/NameInput "Zoe"$' "$work/record" || fail "the record has no name typed"
grep -q '^hold window-question$' "$work/record" || fail "the record has no hold for the question"
stored() { sqlite3 -cmd ".timeout 3000" "$work/prefs.db" "select value from prefs where key = '$1'"; }
[[ $(stored PlayerName) == Zoe ]] || fail "the window's store has no name Zoe: $(stored PlayerName)"
[[ $(stored TotalCoins) == 500 ]] || fail "the welcome gift was not claimed: $(stored TotalCoins) coins"

# ---- the record played again through the console ends with the same store -------
python3 "$here/replay_check.py" "$bin" "$work/record" "$work/prefs.db" ||
    fail "the replayed store differs (record: $(wc -l <"$work/record") lines)"
echo "ok: window record (named a rider and claimed the gift by keys in the window; the recorded run replays through the console to the same store)"
