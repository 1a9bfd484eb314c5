#!/usr/bin/env bash
# Plays the game in a real terminal (tmux): a new rider names themselves, wins
# career level 0, takes the next level, goes home and finds the coins on the
# menu; a second run on the same store opens the ladder with a mouse click
# and finds level 1 completed, level 2 open.
#   THROTTLE_BIN=build/throttle bash tests/e2e/terminal_play.sh
set -uo pipefail

bin=${THROTTLE_BIN:-build/throttle}
[[ $bin == /* ]] || bin="$PWD/$bin"
if ! command -v tmux >/dev/null; then echo "skipped: tmux is not installed"; exit 0; fi
if [[ ! -x $bin ]]; then echo "FAIL: no game binary at $bin"; exit 1; fi
root=$(cd "$(dirname "$0")/../.." && pwd)
for scene in MainMenu GamePlay; do
    if [[ ! -f $root/scenes/$scene.json ]]; then echo "skipped: the $scene scene is not there yet"; exit 0; fi
done

work=$(mktemp -d)
sock="throttle-e2e-$$"
store="$work/prefs.db"
deadline=$((SECONDS + 230))   # the whole run, both plays
t() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

screen() { t capture-pane -p -t e2e 2>/dev/null; }
fail() {
    echo "FAIL: $*"
    echo "----- screen -----"
    screen
    echo "------------------"
    exit 1
}

# Starts the game in a fresh 80x25 terminal. The clock runs 4x so a lap takes seconds.
start_game() {
    local more=${1:-}
    t kill-server 2>/dev/null
    rm -f "$work/rc"
    t new-session -d -s e2e -x 80 -y 25 \
        "THROTTLE_TIME_WARP=4 '$bin' --store '$store' --seed 42 --fps 30 $more 2>'$work/stderr'; echo \$? > '$work/rc'; sleep 600" ||
        fail "tmux could not start"
}

# Waits until the screen matches the pattern (grep -E), and keeps the screen
# that matched in $seen: a check that reads more of that screen reads $seen,
# never a later capture, which an ad may have covered since. Full-screen ads
# that come up meanwhile are closed, as an impatient player would.
seen=
wait_for() {
    local pattern=$1 limit=${2:-20} what=${3:-$1}
    local until=$((SECONDS + limit))
    while ((SECONDS < until && SECONDS < deadline)); do
        local s
        s=$(screen)
        if grep -qE -- "$pattern" <<<"$s"; then seen=$s; return 0; fi
        if grep -q "Press Esc or Enter to close" <<<"$s"; then t send-keys -t e2e Escape; fi
        [[ -f $work/rc ]] && fail "the game ended while waiting for: $what (exit $(cat "$work/rc")); stderr: $(tail -5 "$work/stderr")"
        sleep 0.2
    done
    fail "timed out waiting for: $what"
}

# The interstitial the game shows at this point (at the end of a race, on the
# way home): waited for and closed, so that nothing after it meets it by chance.
interstitial="[^D ] +ADVERTISEMENT"   # not the REWARDED one
close_interstitial() {
    local when=$1 limit=${2:-20}
    wait_for "$interstitial" "$limit" "the interstitial $when"
    local until=$((SECONDS + 10))
    while ((SECONDS < until)); do
        local s
        s=$(screen)
        if grep -q "Press Esc or Enter to close" <<<"$s"; then
            t send-keys -t e2e Escape
        elif ! grep -qE "$interstitial" <<<"$s"; then
            return 0
        fi
        sleep 0.2
    done
    fail "the interstitial $when did not close"
}

# Presses the button with this caption until the screen matches the pattern. An
# ad may come up between focusing and pressing (and take the Enter): then the
# button is still focused once the ad is closed, and is pressed again.
press_until() {
    local caption=$1 pattern=$2 limit=${3:-20}
    local until=$((SECONDS + limit))
    while ((SECONDS < until && SECONDS < deadline)); do
        local s
        s=$(screen)
        if grep -qE -- "$pattern" <<<"$s"; then seen=$s; return 0; fi
        [[ -f $work/rc ]] && fail "the game ended after pressing [$caption] (exit $(cat "$work/rc"))"
        if grep -q "Press Esc or Enter to close" <<<"$s"; then
            t send-keys -t e2e Escape
        elif grep -qF -- "[>$caption<]" <<<"$s"; then
            t send-keys -t e2e Enter
            # Give the press time to show before pressing again.
            local settle=$((SECONDS + 3))
            while ((SECONDS < settle)); do
                s=$(screen)
                grep -qE -- "$pattern" <<<"$s" && { seen=$s; return 0; }
                grep -qF -- "[>$caption<]" <<<"$s" || break
                grep -q "Press Esc or Enter to close" <<<"$s" && break
                sleep 0.2
            done
            continue
        else
            t send-keys -t e2e Tab
        fi
        sleep 0.1
    done
    fail "pressing [$caption] did not lead to: $pattern"
}

# Clicks the primary mouse button on the first cell of the caption, as a
# terminal reports a click (xterm's mouse protocol, which tmux passes on).
click_on() {
    local caption=$1 row col
    row=$(screen | grep -nF -- "$caption" | head -1 | cut -d: -f1)
    [[ -n $row ]] || fail "nothing says [$caption] to click on"
    col=$(screen | sed -n "${row}p" | awk -v c="$caption" '{ print index($0, c) }')
    t send-keys -t e2e -l $'\e[M '"$(printf "\\x$(printf %x $((32 + col)))")$(printf "\\x$(printf %x $((32 + row)))")"
}

quit_game() {
    t send-keys -t e2e q
    wait_for "Quit the game\\?" 5 "the quit question"
    t send-keys -t e2e y
    local until=$((SECONDS + 10))
    while [[ ! -f $work/rc ]] && ((SECONDS < until)); do sleep 0.2; done
    [[ -f $work/rc ]] || fail "the game did not quit"
    [[ $(cat "$work/rc") == 0 ]] || fail "the game quit with exit $(cat "$work/rc")"
}

# Esc until the main menu shows (a popup closes first).
back_to_menu() {
    for _ in 1 2 3; do
        screen | grep -q "^THROTTLE " && return 0
        t send-keys -t e2e Escape
        sleep 1
    done
    wait_for "^THROTTLE " 5 "the main menu again"
}

coins() { head -1 <<<"$seen" | grep -oE 'Coins: *[0-9]+' | grep -oE '[0-9]+'; }   # on the screen last waited for

# ---- first run: a new rider, recorded ---------------------------------------------
start_game "--record '$work/record'"
wait_for "What should we call you\\?" 20 "the name prompt"
t send-keys -t e2e -l "Zoë 日本"
t send-keys -t e2e Enter
press_until "OK" "Claim 500" 10
wait_for "Name saved: Zoë 日本" 5 "the name's message, the name whole"
press_until "Claim 500" "Coins: *500" 10
t send-keys -t e2e Escape   # close the name panel if it is still up
wait_for "Zoë 日本" 5 "the rider's name on the menu"
press_until "Career ladder" "^CAREER" 10
wait_for "L1[ ░]+In Progress" 5 "level 1 open"
press_until "Race!" "Pos  Rider" 20
t send-keys -t e2e Enter   # hurry the intro
# The race is a map of the track over most of the window, the player's marker riding it.
wait_for "Up/Down throttle" 40 "the race's keys"
for _ in 1 2 3 4 5 6; do   # full throttle: it starts closed
    screen | grep -qF "Throttle [██████████]" && break
    t send-keys -t e2e Up
    sleep 0.2
done
wait_for "Lap 1/1 +0:0[1-9]" 20 "the race under way"
map_rows=$(screen | grep -c $'\xe2\xa0\|\xe2\xa1\|\xe2\xa2\|\xe2\xa3')
((map_rows >= 12)) || fail "the track map covers only $map_rows rows"
marker_at() { screen | grep -n "@" | grep -vE '[0-9] +@ ' | head -1; }   # on the map, not in the standings
first=$(marker_at)
sleep 1.5
[[ $(marker_at) != "$first" ]] || fail "the player's marker did not move: $first"
# The result panels, then the interstitial over them; the result is read once it is closed.
close_interstitial "at the end of the race" 90
wait_for "MISSION COMPLETE" 10 "the result screen"
wait_for "You won : 500" 5 "the race reward"
# Every rider with a time, and what the race paid, all on one screen.
wait_for "1 .+[0-9]:[0-9]{2}\.[0-9]   2 .+(\+[0-9.]+ s( est\.)?|still riding)" 5 "the finishing order with times"
wait_for "Balance 1000" 5 "the balance"
grep -q "You won : 500" <<<"$seen" || fail "the reward line went from the result screen"
said=$(grep -ow "500" <<<"$seen" | wc -l)
((said == 1)) || fail "the 500 coins won are said $said times on the result screen"
press_until "Next level" "\\[>?Pause<?\\]" 60
t send-keys -t e2e p
wait_for "PAUSED" 10 "the pause menu"
press_until "Home" "$interstitial|^THROTTLE " 30   # the ad may cover the menu before it is drawn
close_interstitial "on the way home"
wait_for "^THROTTLE " 5 "the main menu after the ad"
got=$(coins)
[[ $got == 1000 ]] || fail "the menu shows ${got:-no} coins; expected 1000 (500 welcome + 500 won)"
quit_game

# ---- the first run played again through the console ends with the same store -------
if command -v python3 >/dev/null; then
    python3 "$root/tests/e2e/replay_check.py" "$bin" "$work/record" "$store" ||
        fail "the replayed store differs (record: $(wc -l <"$work/record") lines)"
fi

# ---- second run: same store ------------------------------------------------------
start_game
wait_for "^THROTTLE .*Zoë 日本" 20 "the main menu with the rider's name, kept whole"
got=$(coins)
[[ $got == 1000 ]] || fail "the second run shows ${got:-no} coins; expected 1000"
click_on "Career ladder"
wait_for "^CAREER" 10 "the career ladder, opened with the mouse"
wait_for "L1 [ ✓]Completed" 5 "level 1 completed, with its tick unless it is centred"
wait_for "L3 ░Locked" 5 "level 3 locked, shaded"
wait_for "L2 [ ►]In Progress" 5 "level 2 open, with its arrow unless it is centred"
# It opens on the next level to play, and says where it is raced and what it pays.
wait_for "\\[Level 2\\]" 5 "the ladder on level 2"
wait_for "City Circuit, 1 lap, 3 riders · First win: 500 coins · Best lap: [0-9]+:[0-9]{2}\\.[0-9]" 5 "level 2's track, reward and best lap"
# The garage says why a purchase is refused: Sport 600 costs 2000.
t send-keys -t e2e Escape
wait_for "^THROTTLE " 10 "the main menu again"
press_until "Play" "^GARAGE" 10
press_until "Sport 600" "Sport 600 +Locked +Price: *2000" 10
press_until "Buy" "Not enough coins: 1000 more" 10
# The riders: each with its price; one bought is owned.
back_to_menu
press_until "Riders" "^RIDERS" 10
t send-keys -t e2e Right
wait_for "Luna +Price: 800 coins" 5 "Luna's price"
press_until "Buy" "Bought Luna" 10
wait_for "Luna +Price: Owned" 5 "Luna owned"
# A free ride: its one HUD, the riding buttons beside the track.
back_to_menu
press_until "Free play" "F R E E   P L A Y" 10
press_until "Ride" "CHOOSE YOUR RIDE" 10
wait_for "Desert and Snow are not available" 5 "the other environments said to be unavailable"
press_until "Ride" "Laps done 0" 15
wait_for "[0-9]:[0-9]{2} left" 5 "the time left"
for _ in 1 2 3 4; do t send-keys -t e2e Up; sleep 0.2; done
wait_for "Speed +\\[[█]+ *\\] +[1-9][0-9]* km/h" 10 "the free ride under way"
brake_col=$(screen | grep -F "[ Brake ]" | head -1 | awk '{ print index($0, "[ Brake ]") }')
((brake_col > 50)) || fail "the riding buttons stand over the track (Brake at column ${brake_col:-none})"
screen | grep -qE "Best 00:00|Lap 1 /3" && fail "the lap timer's own labels show beside the HUD"
quit_game

echo "ok: terminal play (named a rider \"Zoë 日本\", won level 1 for 500 coins, went on and home; progress and name kept across runs; the recorded run replays to the same store; the garage says why it refuses; a rider bought; a free ride ridden)"
