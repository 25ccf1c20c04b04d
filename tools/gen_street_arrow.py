#!/usr/bin/env python3
"""Draws "street_arrow.bmp": the arrow that stands for "<" and ">" in street labels.

A 24-bit BMP, 12 x 9 pixels: a black arrow pointing right on the light red of the labels'
fill, so that it blends with the glyphs drawn around it.
"""
import sys
from bmp24 import escribe_bmp24

W, H = 12, 9
FONDO = (0, 0, 255)   # blue, green, red: light red
FLECHA = (0, 0, 0)


def pixel(x, y):
    # y from the top; a stem on the middle rows and a head whose half height shrinks to the tip
    mid = H // 2
    if x < 6:
        return FLECHA if abs(y - mid) <= 1 else FONDO
    return FLECHA if abs(y - mid) <= (W - 1 - x) else FONDO


def main(out):
    escribe_bmp24(out, W, H, pixel)


if __name__ == "__main__":
    main(sys.argv[1])
