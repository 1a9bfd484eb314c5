#!/usr/bin/env python3
"""Compares two shots of the race for what the camera did between them, by
the track's surface colour (78, 80, 88) alone.

    camera_check.py wider NEAR.png FAR.png
        passes when the track, running up the screen in both, is at most 85 %
        as wide in FAR as in NEAR: FAR's view holds more ground.
    camera_check.py turned NORTH.png TURNED.png
        passes when the track near the middle runs within 20 degrees of
        straight up the screen in TURNED, and at least 30 degrees off it in
        NORTH.
"""
import math
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shot_check import read_png  # noqa: E402

SURFACE = (78, 80, 88)
TOLERANCE = 6


def surface(path, box):
    """The surface pixels (x, y) inside the box (fractions of the shot)."""
    width, height, channels, rows = read_png(path)
    x0, y0, x1, y1 = int(box[0] * width), int(box[1] * height), int(box[2] * width), int(box[3] * height)
    found = []
    for y in range(y0, y1):
        row = rows[y]
        for x in range(x0, x1):
            px = row[x * channels:x * channels + 3]
            if all(abs(px[k] - SURFACE[k]) <= TOLERANCE for k in range(3)):
                found.append((x, y))
    return found


def track_width(path):
    """The track's width in pixels across the rows above the bike and below the top bar."""
    counts = {}
    for _, y in surface(path, (0, 0.15, 1, 0.35)):
        counts[y] = counts.get(y, 0) + 1
    return statistics.median(counts.values()) if counts else 0


def degrees_off_upright(path):
    """How far the track round the middle of the shot runs from straight up, 0 to 90 degrees."""
    points = surface(path, (0.3, 0.2, 0.7, 0.8))
    if len(points) < 100:
        return None
    mx = sum(p[0] for p in points) / len(points)
    my = sum(p[1] for p in points) / len(points)
    sxx = sum((p[0] - mx) ** 2 for p in points)
    syy = sum((p[1] - my) ** 2 for p in points)
    sxy = sum((p[0] - mx) * (p[1] - my) for p in points)
    # The principal axis of the pixels, as an angle from the vertical.
    axis = 0.5 * math.atan2(2 * sxy, sxx - syy)  # from the horizontal
    return 90 - abs(math.degrees(axis))


def main(argv):
    if len(argv) != 4 or argv[1] not in ("wider", "turned"):
        print(__doc__)
        return 2
    if argv[1] == "wider":
        near, far = track_width(argv[2]), track_width(argv[3])
        print(f"the track is {near} pixels wide in {argv[2]}, {far} in {argv[3]}")
        return 0 if near > 10 and 0 < far <= 0.85 * near else 1
    north, turned = degrees_off_upright(argv[2]), degrees_off_upright(argv[3])
    print(f"the track runs {north} degrees off upright in {argv[2]}, {turned} in {argv[3]}")
    return 0 if north is not None and turned is not None and turned <= 20 and north >= 30 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
