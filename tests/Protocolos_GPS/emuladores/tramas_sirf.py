#!/usr/bin/env python3
"""Writes a SiRF binary stream as a receiver sends it, built from the published frame layout.

Usage: tramas_sirf.py OUT WEEK TOW_CENTISECONDS X,Y,Z [X,Y,Z ...]
Each position gives a tracker message (4) and a navigation message (2), one second apart.
"""
import struct
import sys


def frame(payload):
    return (b"\xa0\xa2" + struct.pack(">H", len(payload)) + payload
            + struct.pack(">H", sum(payload) & 0x7FFF) + b"\xb0\xb3")


def tracker(week, tow):
    p = struct.pack(">BhIB", 4, week, tow * 10, 12)
    for c in range(12):
        p += struct.pack(">BBBH", c + 1, 30 + c, 40 + c, 0xBF) + bytes(10)
    return frame(p)


def navigation(x, y, z, week, tow):
    # id, X Y Z, vx vy vz (1/8 m/s), mode 1 (4 = 3D fix), HDOP in fifths, mode 2, week,
    # time of week in hundredths, satellites used, their PRNs.
    p = struct.pack(">BiiihhhBBBhIB", 2, x, y, z, 0, 0, 0, 4, 9, 0, week, tow, 6)
    return frame(p + bytes(range(1, 13)))


def main():
    out, week, tow = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    data = b""
    for i, xyz in enumerate(sys.argv[4:]):
        x, y, z = (int(v) for v in xyz.split(","))
        data += tracker(week, tow + 100 * i) + navigation(x, y, z, week, tow + 100 * i)
    with open(out, "wb") as f:
        f.write(data)


main()
