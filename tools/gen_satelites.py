#!/usr/bin/env python3
"""Draws "satelites.bmp": the background of the satellite sky plot.

A 24-bit BMP, 128 x 128 pixels, stretched by the program over the plot's square: a sky disc,
pale at the horizon (the edge) and a light blue at the zenith (the middle), with faint rings
every 15 degrees of elevation, on white. The program draws the 0 and 45 degree rings, the
cross and the satellites over it.
"""
import math
import sys

from bmp24 import escribe_bmp24

N = 128
BLANCO = (255, 255, 255)
CENIT = (250, 225, 190)      # (blue, green, red): light sky blue
HORIZONTE = (252, 246, 236)  # almost white


def pixel(x, y):
    c = (N - 1) / 2.0
    d = math.hypot(x - c, y - c) / (N / 2.0)  # 0 at the zenith, 1 on the horizon
    if d > 1:
        return BLANCO
    color = tuple(int(round(a + (b - a) * d)) for a, b in zip(CENIT, HORIZONTE))
    # Faint rings at elevations 15, 30, 60 and 75 degrees.
    for e in (15, 30, 60, 75):
        if abs(d - (90 - e) / 90.0) < 0.6 / (N / 2.0):
            return tuple(max(0, v - 25) for v in color)
    return color


def main(out):
    escribe_bmp24(out, N, N, pixel)


if __name__ == "__main__":
    main(sys.argv[1])
