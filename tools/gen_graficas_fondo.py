#!/usr/bin/env python3
"""Draws "OskaviGraphs.bmp": the background of the large graph style.

A 24-bit BMP, 256 x 128 pixels: a sky gradient from a pale blue at the top to near white at
the bottom, with faint horizontal bands, so that the fill and the curve stand out on it.
"""
import sys
from bmp24 import escribe_bmp24

W, H = 256, 128
ARRIBA = (0xF0, 0xD8, 0xB8)  # blue, green, red: pale sky blue
ABAJO = (0xFC, 0xFA, 0xF6)


def pixel(x, y):
    t = y / (H - 1)
    c = [round(a + (b - a) * t) for a, b in zip(ARRIBA, ABAJO)]
    if y % 32 == 31:  # a faint band every 32 rows
        c = [max(0, v - 12) for v in c]
    return tuple(c)


def main(out):
    escribe_bmp24(out, W, H, pixel)


if __name__ == "__main__":
    main(sys.argv[1])
