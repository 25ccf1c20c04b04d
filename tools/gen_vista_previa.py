#!/usr/bin/env python3
"""Draws the placeholders of the file previews: "relojtierra.bmp" and "error.png".

relojtierra.bmp, the preview being made: a 24-bit BMP of 32 x 32 pixels, a blue globe with a clock's
hands, on magenta (255, 0, 255), which the icon reader takes as transparent (its bottom-right pixel).
error.png, the preview that failed: a 32 x 32 RGBA PNG, a red disc with a white cross on a transparent
background.
"""
import sys
from bmp24 import escribe_bmp24
from png_rgba import escribe_png_rgba

N = 32
C = (N - 1) / 2.0


def globo(x, y):
    d2 = (x - C) ** 2 + (y - C) ** 2
    if d2 > (C - 1) ** 2:
        return None
    # The hands: towards twelve and towards three.
    if abs(x - C) < 1.2 and C - 11 <= y <= C:
        return (255, 255, 255)
    if abs(y - C) < 1.2 and C <= x <= C + 8:
        return (255, 255, 255)
    if d2 > (C - 3) ** 2:
        return (20, 40, 120)  # the rim
    return (40, 110, 220)


def error(x, y):
    d2 = (x - C) ** 2 + (y - C) ** 2
    if d2 > (C - 1) ** 2:
        return (0, 0, 0, 0)
    if d2 < (C - 6) ** 2 and (abs((x - C) - (y - C)) < 2.5 or abs((x - C) + (y - C)) < 2.5):
        return (255, 255, 255, 255)
    return (210, 30, 30, 255)


def escribe_bmp(ruta):
    def bgr(x, y):
        c = globo(x, y) or (255, 0, 255)
        return (c[2], c[1], c[0])

    escribe_bmp24(ruta, N, N, bgr)


def escribe_png(ruta):
    escribe_png_rgba(ruta, N, N, error)


def main(carpeta):
    escribe_bmp(carpeta + "/relojtierra.bmp")
    escribe_png(carpeta + "/error.png")


if __name__ == "__main__":
    main(sys.argv[1])
