#!/usr/bin/env python3
"""Listens to the game in a window: plays it through the window's console with
SDL's disk audio driver, which writes what the game sounds into a file as it
plays (16-bit stereo at 44.1 kHz, in real time), and checks stretches of it.

    window_sound.py GAME_BINARY WORK_DIR

Run on a display (xvfb-run). Checks, each a stretch of the output heard after
a console line:
- the home screen plays its music; an effect stands out above it;
- the sound switch off leaves only the music, the music switch off only the
  effects, both off silence;
- in the free ride the engine's note grows louder and higher with the
  throttle open and with speed;
- in a race, pausing silences it and resuming brings the sound back.
Only the standard library.
"""
import array
import math
import os
import subprocess
import sys
import time

RATE = 44100
FRAME_BYTES = 4  # left, right: 16 bits each


class Game:
    def __init__(self, binary, work):
        self.audio = os.path.join(work, "audio.raw")
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio,
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "detect_leaks=0"))
        self.stderr = open(os.path.join(work, "stderr"), "w")
        self.proc = subprocess.Popen([binary, "window", "--console", "--store", os.path.join(work, "prefs.db"),
                                      "--seed", "7"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.stderr, env=env, text=True, bufsize=1)
        self.replies = []

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        reply = self.proc.stdout.readline().strip()
        self.replies.append(f"{line} -> {reply}")
        if not reply.startswith("ok"):
            raise AssertionError(f"the console refused {line!r}: {reply!r}")
        return reply

    def heard_bytes(self):
        try:
            return os.path.getsize(self.audio) // FRAME_BYTES * FRAME_BYTES
        except OSError:
            return 0

    def listen(self, seconds, after=None, settle=0.9):
        """The left channel of what is heard over `seconds`, once what came
        before has had `settle` seconds to die away: from just before the
        console line `after` when one is given (an effect it starts)."""
        time.sleep(settle)
        start = self.heard_bytes()
        if after is not None:
            self.send(after)
        time.sleep(seconds)
        end = self.heard_bytes()
        with open(self.audio, "rb") as f:
            f.seek(start)
            data = f.read(end - start)
        samples = array.array("h")
        samples.frombytes(data[: len(data) // FRAME_BYTES * FRAME_BYTES])
        if sys.byteorder != "little":
            samples.byteswap()
        if len(samples) < RATE // 4:
            raise AssertionError(f"the game wrote {len(samples) // 2} frames of sound in {seconds} s")
        return samples[0::2]

    def close(self):
        self.proc.stdin.close()
        rc = self.proc.wait(timeout=30)
        self.stderr.close()
        return rc


def rms(s):
    return math.sqrt(sum(x * x for x in s) / len(s)) / 32768


def peak(s):
    return max(abs(x) for x in s) / 32768


def pitch(s):
    """The strongest period's frequency, by autocorrelation at a quarter of the rate."""
    mono = [sum(s[i:i + 4]) for i in range(0, min(len(s), 4 * 2048) - 3, 4)]
    mean = sum(mono) / len(mono)
    mono = [x - mean for x in mono]
    rate = RATE / 4
    lags = range(int(rate / 400), int(rate / 25))
    c = [sum(mono[i] * mono[i + lag] for i in range(len(mono) - lag)) / (len(mono) - lag) for lag in lags]
    # Every multiple of the period matches as well: the first peak near the best is the note.
    top = max(c)
    for k in range(1, len(c) - 1):
        if c[k] >= 0.85 * top and c[k] >= c[k - 1] and c[k] >= c[k + 1]:
            return rate / lags[k]
    return 0.0


failures = []


def expect(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)


def main():
    binary, work = sys.argv[1], sys.argv[2]
    game = Game(binary, work)
    effect = 'call SoundHandler.PlayButtonSound "BuySuccessSound"'
    try:
        for line in ["wait 4", "frame 2", 'type Menu/ProfilePnl/NameInput "Ann"', "click Menu/ProfilePnl/OkButton",
                     "frame 2", "click Menu/SignUpRewardPnl/ClaimButton", "frame 2"]:
            game.send(line)
        music = game.listen(1.0)
        expect(rms(music) > 0.01, f"the home screen plays music (level {rms(music):.4f})")
        expect(peak(music) < 0.35, f"the music stays below the effects (peak {peak(music):.3f})")
        both = game.listen(0.5, after=effect)
        expect(peak(both) > 0.5, f"an effect is heard over the music (peak {peak(both):.3f})")

        game.send("call SoundManager#0.ONButton 1")  # the sound switch's "on" control: off
        only_music = game.listen(1.0)
        with_effect = game.listen(0.5, after=effect)
        expect(rms(only_music) > 0.01, f"sound off: the music plays on (level {rms(only_music):.4f})")
        expect(peak(with_effect) < 0.35, f"sound off: no effect is heard (peak {peak(with_effect):.3f})")

        game.send("call SoundManager#0.OFFButton 1")  # sound on again
        game.send("call SoundManager#1.ONButton 2")   # the music switch: off
        quiet = game.listen(1.0)
        effect_only = game.listen(0.5, after=effect)
        expect(rms(quiet) < 0.0005, f"music off: no music (level {rms(quiet):.5f})")
        expect(peak(effect_only) > 0.5, f"music off: effects are heard (peak {peak(effect_only):.3f})")

        game.send("call SoundManager#0.ONButton 1")  # both off
        silence = game.listen(0.5, after=effect)
        expect(peak(silence) < 0.001, f"both off: silence (peak {peak(silence):.4f})")

        # The free ride, sound on and music off: one bike, nothing else heard.
        game.send("call SoundManager#0.OFFButton 1")
        game.send("load Completeplayer")
        game.send("frame 10")
        idle = game.listen(1.0)
        game.send("input throttle 0")
        game.send("frame 1")
        game.send("input throttle 1")
        game.send("frame 30")
        opened = game.listen(1.0)
        game.send("wait 6")
        fast = game.listen(1.0)
        levels = [rms(idle), rms(opened), rms(fast)]
        notes = [pitch(idle), pitch(opened), pitch(fast)]
        print("      engine levels %.4f %.4f %.4f, notes %.0f %.0f %.0f Hz" % (*levels, *notes))
        expect(levels[0] > 0.005, "the engine idles audibly")
        expect(levels[1] > levels[0] * 1.2 and notes[1] > notes[0] * 1.1, "opening the throttle: louder and higher")
        expect(levels[2] >= levels[1] and notes[2] > notes[1] * 1.2, "with speed: louder and higher again")

        # A race, music on: racing is heard, pausing silences it, resuming brings it back.
        game.send("pref-set int MusicSetting 1")
        game.send("load GamePlay")
        game.send("wait 25")
        game.send("input throttle 1")
        game.send("wait 3")
        racing = game.listen(1.0)
        game.send("race pause")
        game.send("frame 2")
        paused = game.listen(1.0)
        game.send("race pause")
        game.send("frame 2")
        resumed = game.listen(1.0)
        expect(rms(racing) > 0.01, f"a race is heard (level {rms(racing):.4f})")
        expect(peak(paused) < 0.001, f"a paused race is silent (peak {peak(paused):.4f})")
        expect(rms(resumed) > 0.01, f"the race is heard again once resumed (level {rms(resumed):.4f})")
    except AssertionError as e:
        failures.append(str(e))
        print("FAIL: " + str(e))
    finally:
        rc = game.close()
    if rc != 0:
        failures.append(f"the window ended with exit {rc}")
    if failures:
        print("----- console -----")
        print("\n".join(game.replies[-15:]))
        sys.exit(1)


if __name__ == "__main__":
    main()
