#!/usr/bin/env bash
# Listens to the game in a window on a virtual display (Xvfb), with SDL's disk
# audio driver writing what it sounds into a file: the menu's music and
# effects under the two switches, the engine's note in the free ride, a race
# paused and resumed (tests/e2e/window_sound.py). Then, with no audio device
# to play on, the game plays silent and says so once.
#   THROTTLE_BIN=build/throttle bash tests/e2e/window_sound.sh
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/needs.bash"
needs xvfb-run xauth python3
find_game
make_work

timeout 240 xvfb-run -a -s "-screen 0 1280x720x24" python3 "$here/window_sound.py" "$bin" "$work" >"$work/heard"
rc=$?
cat "$work/heard"
[[ $rc == 0 ]] || fail "the game did not sound as it should (exit $rc)"

printf 'frame 2\n' | SDL_AUDIODRIVER=none-such ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} timeout 60 \
    xvfb-run -a -s "-screen 0 800x600x24" "$bin" window --console --store :memory: >"$work/replies" 2>"$work/stderr"
rc=$?
[[ $rc == 0 ]] || fail "with no audio device the window ended with exit $rc"
[[ $(grep -c 'the game plays silent' "$work/stderr") == 1 ]] || fail "with no audio device the game did not say so once"
[[ $(cat "$work/replies") == ok ]] || fail "with no audio device the console did not answer"
echo "ok: window sound (music, effects and both switches, the engine's note, a paused race; silent without a device, said once)"
