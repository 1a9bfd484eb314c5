#!/usr/bin/env bash
# The race camera in a real window on a virtual display (Xvfb), driven through
# the window's console: the view at speed holds more of the track than at rest
# (the track narrower on screen), and with the view set to the player's heading
# the track turns to run up the screen where, north up, it runs across.
#   THROTTLE_BIN=build/throttle bash tests/e2e/window_camera.sh
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/needs.bash"
needs xvfb-run xauth python3
find_game
make_work

# Level 1 on City Circuit: at GO the bike stands on the start straight, which
# runs north; five seconds on it is still there at full speed; forty seconds
# on it rides the bends at the top, heading east.
cat >"$work/script" <<EOF2
wait 4
frame 2
type Menu/ProfilePnl/NameInput "Zoe"
click Menu/ProfilePnl/OkButton
frame 2
click Menu/SignUpRewardPnl/ClaimButton
frame 2
click Menu/Home/CareerButton
frame 2
click Menu/Career/SelectButton
wait 21
race state
shot "$work/rest.png"
input throttle 1
wait 5
shot "$work/fast.png"
wait 32
shot "$work/north.png"
pref-set int WindowHeadingUp 1
wait 2
shot "$work/turned.png"
EOF2

run_window
grep -qx 'ok "racing"' "$work/replies" || fail "the race was not on at GO"
python3 "$here/camera_check.py" wider "$work/rest.png" "$work/fast.png" || fail "the view at speed holds no more track than at rest"
python3 "$here/camera_check.py" turned "$work/north.png" "$work/turned.png" || fail "the view set to the heading does not turn the track up the screen"
echo "ok: window camera (wider at speed, the track turned with the heading up)"
