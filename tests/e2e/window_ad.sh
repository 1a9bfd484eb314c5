#!/usr/bin/env bash
# A full-screen ad in a real window on a virtual display (Xvfb): its close
# control is drawn only once a click on it can close the ad (after its first
# second), so the window never shows a way out that does nothing.
#   THROTTLE_BIN=build/throttle bash tests/e2e/window_ad.sh
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/needs.bash"
needs xvfb-run xauth python3
find_game
make_work

cat >"$work/script" <<EOS
ads present
wait 4
frame 2
type Menu/ProfilePnl/NameInput "Ann"
click Menu/ProfilePnl/OkButton
frame 2
click Menu/SignUpRewardPnl/ClaimButton
frame 2
click Menu/Home/StoreButton
wait 2
click Menu/Store/FreeCoinsButton
frame 2
shot "$work/first-second.png"
frame 70
shot "$work/after.png"
EOS

run_window

# The close box in the top right corner, dark over the network's blue; its cross is white.
box=(0.9 0 1 0.15)
python3 "$here/shot_check.py" "$work/first-second.png" "<100" "${box[@]}" 12 26 62 6 ||
    fail "the ad's close box is drawn in its first second, when a click on it does nothing"
python3 "$here/shot_check.py" "$work/after.png" 2000 "${box[@]}" 12 26 62 6 || fail "the ad's close box is not drawn after its first second"
python3 "$here/shot_check.py" "$work/after.png" 20 "${box[@]}" 255 255 255 20 || fail "the close box has no cross"
echo "ok: window ad (no close box in the ad's first second, one after it)"
