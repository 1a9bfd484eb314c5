#!/usr/bin/env python3
"""Checks what a window shot shows, by colour rather than by exact pixels.

    shot_check.py SHOT.png COUNT X0 Y0 X1 Y1 R G B [TOLERANCE]

Passes when at least COUNT pixels inside the box (fractions of the width and
height, 0..1) are within TOLERANCE (default 24) of the colour in every channel;
a COUNT written "<N" passes when fewer than N are (what must not be shown).
Reads the 8-bit RGB and RGBA PNGs the window saves; only the standard library.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main(argv):
    if len(argv) not in (10, 11):
        print(__doc__)
        return 2
    path = argv[1]
    fewer = argv[2].startswith("<")
    count = int(argv[2].lstrip("<"))
    x0, y0, x1, y1 = (float(v) for v in argv[3:7])
    want = [int(v) for v in argv[7:10]]
    tolerance = int(argv[10]) if len(argv) == 11 else 24
    width, height, channels, rows = read_png(path)
    found = 0
    for y in range(int(y0 * height), int(y1 * height)):
        row = rows[y]
        for x in range(int(x0 * width), int(x1 * width)):
            px = row[x * channels:x * channels + 3]
            if all(abs(px[k] - want[k]) <= tolerance for k in range(3)):
                found += 1
    if fewer and found >= count:
        print(f"{path}: {found} pixels near {tuple(want)} in the box {argv[3:7]}; wanted fewer than {count}")
        return 1
    if not fewer and found < count:
        print(f"{path}: {found} pixels near {tuple(want)} in the box {argv[3:7]}; wanted at least {count}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
