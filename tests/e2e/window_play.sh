#!/usr/bin/env bash
# Plays the game in a real window on a virtual display (Xvfb), driven through
# the window's console: a new rider names themselves, opens the career ladder,
# races level 1 and saves shots of the menu, the race and the result; the
# shots must show the menu's buttons, the player's bike on the track with the
# HUD's text, and the result panel.
#   THROTTLE_BIN=build/throttle bash tests/e2e/window_play.sh
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/needs.bash"
needs xvfb-run xauth python3
find_game
make_work

cat >"$work/script" <<EOF
wait 4
frame 2
type Menu/ProfilePnl/NameInput "Zoë 日本"
click Menu/ProfilePnl/OkButton
frame 2
click Menu/SignUpRewardPnl/ClaimButton
frame 2
shot "$work/menu.png"
click Menu/Home/PlayButton
frame 2
shot "$work/garage.png"
click Menu/Garage/UpgradeButton
frame 2
shot "$work/upgrade.png"
click Menu/Garage/UpgradePnl/CloseButton
click Menu/Garage/BackButton
frame 2
click Menu/Home/CareerButton
frame 2
shot "$work/career.png"
click Menu/Career/SelectButton
wait 16
shot "$work/grid.png"
scene
input throttle 1
wait 14
race state
shot "$work/race.png"
wait 25
shot "$work/corner.png"
size 800 600
shot "$work/small.png"
size 1280 720
wait 117
race state
shot "$work/result.png"
EOF

run_window 7
[[ $(sed -n 24p "$work/replies") == 'ok "GamePlay"' ]] || fail "the race scene did not load"
[[ $(sed -n 27p "$work/replies") == 'ok "racing"' ]] || fail "the race was not on after 30 s"
[[ $(sed -n 35p "$work/replies") == 'ok "complete"' ]] || fail "the race did not end"

check() {
    local what=$1
    shift
    python3 "$here/shot_check.py" "$@" || fail "the shot does not show $what"
}
# Boxes are fractions of the window; colours are the window's own.
check "the menu's buttons" "$work/menu.png" 5000 0.3 0.1 0.7 0.6 44 108 214
check "the menu's text" "$work/menu.png" 300 0.3 0.1 0.7 0.6 236 240 246 40
check "the player's bike on the track" "$work/race.png" 40 0.3 0.3 0.7 0.7 255 64 160
check "the track's surface" "$work/race.png" 5000 0 0 1 1 78 80 88 6
check "text in the HUD" "$work/race.png" 60 0 0.7 0.3 1 236 240 246 40
# The art: the bike in the garage in its colours, no placeholder patch in any menu,
# each rider's colour at the grid with the player's name tag, kerbs in a corner.
check "the garage's bike in its red" "$work/garage.png" 2000 0 0.55 1 1 214 48 48 6
# The roster's cards across the top, each bike drawn in its own colour.
check "Street 250's card in its blue" "$work/garage.png" 150 0 0.1 1 0.35 40 120 220 6
check "Hyper 1300's card in its purple" "$work/garage.png" 150 0.75 0.1 1 0.35 130 70 200 6
for menu in menu garage upgrade career; do
    check "no placeholder patch in the $menu" "$work/$menu.png" "<40" 0 0 1 1 48 62 90 2
done
check "the player's colour at the grid" "$work/grid.png" 40 0.3 0.3 0.7 0.7 255 64 160
check "the rival's colour at the grid" "$work/grid.png" 40 0.3 0.3 0.7 0.7 64 200 255
check "the name tags' backing" "$work/grid.png" 300 0.3 0.3 0.7 0.7 16 22 32 3
check "kerbs in the corner" "$work/corner.png" 300 0 0 1 1 210 40 40 8
# At 800x600 the HUD keeps its text within the window's lower left, the minimap its corner.
check "the HUD's text at 800x600" "$work/small.png" 60 0 0.75 0.45 1 236 240 246 40
check "the minimap at 800x600" "$work/small.png" 3000 0.6 0.6 1 1 16 22 32 3
check "the result panel" "$work/result.png" 100000 0.15 0.25 0.85 0.7 31 40 58 16
check "text on the result panel" "$work/result.png" 300 0.15 0.25 0.85 0.7 236 240 246 40
# With no display to reach, the window says so and exits 3 (./play then plays in the terminal),
# rather than running where nobody sees it.
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 \
    "$bin" window --store :memory: </dev/null >/dev/null 2>"$work/nodisplay"
rc=$?
[[ $rc == 3 ]] || fail "with no display the window ended with exit $rc, not 3"
grep -q 'cannot open a window' "$work/nodisplay" || fail "with no display the window did not say so"
echo "ok: window play (named a rider, raced level 1 in the window, shots of the menu, the race and the result; no display said)"
