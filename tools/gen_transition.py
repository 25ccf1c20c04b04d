#!/usr/bin/env python3
"""Draws the picture of a glide in the property view: "transition.bmp".

A 24-bit BMP of 16 x 16 pixels on magenta (255, 0, 255), which the icon reader takes as transparent: a light blue
line going down from the upper left to the lower right, two pixels thick, with a black dot at each end.
"""
import sys

from bmp24 import escribe_bmp24

N = 16
FONDO = (255, 0, 255)  # blue, green, red


def pixel(x, y):
    if (x <= 2 and 3 <= y <= 5) or (x >= 13 and 10 <= y <= 12):
        return (0, 0, 0)
    linea = 4 + (x * 7) // 15  # the descent of the glide
    if linea <= y <= linea + 1:
        return (255, 200, 100)
    return FONDO


if __name__ == "__main__":
    escribe_bmp24(sys.argv[1], N, N, pixel)
