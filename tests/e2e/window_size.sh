#!/usr/bin/env bash
# The console's `size` grows the window in a race, and the window shows the
# race at the new size by the time the console replies: grabbed from the
# display at that moment, the window is the new size and its right part is
# the race, not the old frame in a corner with nothing beside it.
#   THROTTLE_BIN=build/throttle bash tests/e2e/window_size.sh
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/needs.bash"
needs xvfb-run xauth python3 xdotool import
find_game
make_work

# Runs on the virtual display: one command at a time, each reply awaited, the
# window grabbed straight after the reply to `size`.
cat >"$work/drive" <<EOF
set -u
cd "$work"
mkfifo in
"$bin" window --console --store :memory: --seed 7 --scene GamePlay <in >replies 2>stderr &
game=\$!
exec 3>in
ask() {
    local before=\$(wc -l <replies)
    echo "\$1" >&3
    for _ in \$(seq 1 3000); do (( \$(wc -l <replies) > before )) && return 0; sleep 0.01; done
    echo "no reply to \$1" >&2
    return 1
}
ask "frame 60" || exit 1
ask "size 1920 1080" || exit 1
import -window "\$(xdotool search --name '^Throttle\$' | head -1)" grown.png
exec 3>&-
wait \$game
EOF
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} timeout 60 xvfb-run -a -s "-screen 0 2560x1440x24" bash "$work/drive" 2>"$work/drive.err"
rc=$?
[[ $rc == 0 ]] || fail "the run ended with exit $rc: $(tail -3 "$work/drive.err")"
grep -q '^error' "$work/replies" && fail "a console command failed"
size=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$work/grown.png")
[[ $size == 1920x1080 ]] || fail "the window grabbed is $size, not 1920x1080"
# Right of where the old 1280x720 frame ended: the race's grass and track, no black.
python3 "$here/shot_check.py" "$work/grown.png" "<200" 0.7 0.1 1 0.6 0 0 0 8 ||
    fail "the grown window showed the old frame in its corner"
python3 "$here/shot_check.py" "$work/grown.png" 20000 0.7 0.1 1 0.6 26 76 40 30 ||
    fail "the grown window's right part is not the race"
echo "ok: window size (grown by the console, the window shows the race at the new size at once)"
