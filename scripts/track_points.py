#!/usr/bin/env python3
"""Centreline points for the race tracks, from a polygon with a rounded corner
at each vertex (a radius in metres), as a track designer lays one out.

    scripts/track_points.py GamePlay     # prints the "points" array for the scene

The start line is at (0, 0), on the edge from the last vertex to the first,
which runs along +z. Corners are sampled every few metres so their radius reads
back exactly; straights more sparsely."""
import json
import math
import sys

# name: (vertices in riding order, corner radius at each vertex)
TRACKS = {
    # City Circuit: a fast circuit of long straights and sweepers, with a tight
    # left-right in the infield that a rookie at full throttle falls in.
    "GamePlay": ([(0, 480), (120, 600), (380, 600), (470, 500), (460, 40), (330, -60), (200, 0), (60, -120),
                  (0, -60)],
                 [150, 200, 120, 90, 80, 60, 25, 25, 50]),
    # Desert Circuit: technical, a string of tight corners.
    "Track02": ([(0, 168), (56, 210), (56, 280), (168, 308), (210, 252), (154, 196), (224, 140), (280, 182),
                 (322, 84), (238, -14), (168, -84), (84, -42), (0, -112)],
                [22, 30, 25, 20, 30, 18, 25, 20, 45, 60, 25, 30, 25]),
    # Mountain Circuit: mixed, a long straight into a hairpin, fast bends and a tight end.
    "Track03": ([(0, 420), (70, 420), (70, 260), (200, 120), (330, 150), (420, 60), (380, -120), (250, -200),
                 (200, -120), (120, -200), (0, -240)],
                [25, 25, 200, 150, 70, 120, 60, 40, 30, 80, 60]),
    # The free ride's loop (its points go in scenes/resources/Tracks/HillRun.json).
    "Completeplayer": ([(0, 140), (90, 190), (160, 120), (110, 60), (170, -20), (100, -80), (0, -60)],
                       [45, 40, 35, 40, 50, 60, 45]),
}

ARC_STEP = 5.0
STRAIGHT_STEP = 20.0


def unit(a, b):
    d = (b[0] - a[0], b[1] - a[1])
    n = math.hypot(*d)
    return (d[0] / n, d[1] / n)


def centreline(verts, radii):
    n = len(verts)
    arcs = []
    for k in range(n):
        u = unit(verts[k - 1], verts[k])
        w = unit(verts[k], verts[(k + 1) % n])
        left = u[0] * w[1] - u[1] * w[0] > 0
        turn = math.acos(max(-1.0, min(1.0, u[0] * w[0] + u[1] * w[1])))
        cut = radii[k] * math.tan(turn / 2)
        arcs.append((verts[k][0] - u[0] * cut, verts[k][1] - u[1] * cut, u, turn, radii[k], left, cut))
    for k in range(n):
        edge = math.dist(verts[k], verts[(k + 1) % n])
        if arcs[k][6] + arcs[(k + 1) % n][6] > edge:
            sys.exit(f"edge {k} is too short for its corners")
    points, here = [], (0.0, 0.0)
    for ax, az, u, turn, radius, left, cut in arcs:
        straight = math.dist(here, (ax, az))
        steps = max(1, math.ceil(straight / STRAIGHT_STEP))
        points += [(here[0] + (ax - here[0]) * j / steps, here[1] + (az - here[1]) * j / steps) for j in range(steps)]
        normal = (-u[1], u[0]) if left else (u[1], -u[0])
        cx, cz = ax + normal[0] * radius, az + normal[1] * radius
        start = math.atan2(ax - cx, az - cz)
        sign = -1 if left else 1
        steps = max(2, math.ceil(radius * turn / ARC_STEP))
        points += [(cx + radius * math.sin(start + sign * turn * j / steps),
                    cz + radius * math.cos(start + sign * turn * j / steps)) for j in range(steps)]
        end = start + sign * turn
        here = (cx + radius * math.sin(end), cz + radius * math.cos(end))
    straight = math.dist(here, (0, 0))
    steps = max(1, math.ceil(straight / STRAIGHT_STEP))
    points += [(here[0] * (1 - j / steps), here[1] * (1 - j / steps)) for j in range(steps)]
    return points


if __name__ == "__main__":
    verts, radii = TRACKS[sys.argv[1]]
    print(json.dumps([[round(x, 3), 0, round(z, 3)] for x, z in centreline(verts, radii)]))
