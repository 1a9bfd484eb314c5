#!/usr/bin/env python3
"""Plays a recorded session again through the console and compares the store
it ends with to the one the player's run left, key by key.
    python3 replay_check.py GAME_BINARY RECORD STORE_DB
Exits 1 (saying what differs) when they are not the same."""
import json, re, sqlite3, subprocess, sys

game, record, store = sys.argv[1:4]
lines = open(record, encoding="utf-8").read()
opts = re.search(r"--seed [0-9]+ --fps [0-9]+", lines.splitlines()[0]).group(0).split()
db = sqlite3.connect(store, timeout=3)
played = db.execute("select key, type, value from prefs order by key").fetchall()
asks = "".join('pref %s\n' % json.dumps(k) for k, _, _ in played)
out = subprocess.run([game, "console", "--store", ":memory:", *opts], input=lines + asks,
                     capture_output=True, text=True).stdout.splitlines()
replayed = [json.loads(l[3:]) if l.startswith("ok ") else None for l in out[len(out) - len(played):]] if played else []
bad = [(k, v, r) for (k, t, v), r in zip(played, replayed)
       if r is None or r["type"] != t or (r["value"] != v and not
          (t == "float" and abs(float(r["value"]) - float(v)) < 1e-4))]
if len(played) < 3 or len(played) != len(replayed) or bad:
    print("differs:", len(played), len(replayed), bad[:5])
    sys.exit(1)
