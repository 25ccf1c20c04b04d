#!/usr/bin/env python3
"""Draws the picture of a thermal in the property view: "thermal.bmp".

A 24-bit BMP of 16 x 16 pixels on magenta (255, 0, 255), which the icon reader takes as transparent: an upward
spiral of three orange turns narrowing towards the top, with a red arrow head over it.
"""
import math
import sys

from bmp24 import escribe_bmp24

N = 16
FONDO = (255, 0, 255)  # blue, green, red
ESPIRAL = (0, 150, 255)
FLECHA = (0, 0, 220)


def _espiral():
    puntos = set()
    for i in range(400):
        t = i / 400.0
        ang = t * 3 * 2 * math.pi
        r = 6.5 - 3.0 * t
        x = 7.5 + r * math.cos(ang)
        y = 14.0 - 10.0 * t + 1.6 * math.sin(ang)
        puntos.add((int(round(x)), int(round(y))))
    return puntos


PUNTOS = _espiral()


def pixel(x, y):
    if y <= 3 and abs(x - 7.5) <= y + 0.5:
        return FLECHA
    if (x, y) in PUNTOS:
        return ESPIRAL
    return FONDO


if __name__ == "__main__":
    escribe_bmp24(sys.argv[1], N, N, pixel)
