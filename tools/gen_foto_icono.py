#!/usr/bin/env python3
"""Draws the map icon of a photo without thumbnail: "foto.bmp".

A 24-bit BMP of 21 x 17 pixels: a dark camera body with a light lens and a small viewfinder, on
magenta (255, 0, 255), which the icon reader takes as transparent (the bottom-right pixel).
"""
import sys
from bmp24 import escribe_bmp24

W, H = 21, 17
FONDO = (255, 0, 255)  # blue, green, red
CUERPO = (40, 40, 40)
LENTE = (230, 200, 120)
VISOR = (200, 200, 200)


def pixel(x, y):
    if 3 <= y <= 15 and 1 <= x <= 19:
        cx, cy = 10, 9
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if d2 <= 9:
            return LENTE
        if d2 <= 16:
            return (0, 0, 0)
        if 5 <= y <= 6 and 15 <= x <= 17:
            return VISOR
        return CUERPO
    if 1 <= y <= 2 and 6 <= x <= 12:
        return CUERPO
    return FONDO


def main(ruta):
    escribe_bmp24(ruta, W, H, pixel)


if __name__ == "__main__":
    main(sys.argv[1])
