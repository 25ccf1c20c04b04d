#!/usr/bin/env python3
"""Draws the compass of the map view: "brujula.png", "brujula128.bmp" and "brujula.3di".

brujula.png, the rose of the 2D scale bar: a 64 x 64 RGBA PNG on a transparent background, a grey
ring with four ticks and a needle, its north half red and its south half white edged in black.
brujula128.bmp, the large rose: the same drawing at 128 x 128 in a 24-bit BMP on black (0, 0, 0),
which the icon reader takes as transparent (its bottom-right pixel).
brujula.3di, the compass of the 3D view: the needle as a flat model, north along +y, red over
white, on a dark disc.
"""
import math
import os
import sys

from bmp24 import escribe_bmp24
from png_rgba import escribe_png_rgba

ROJO = (220, 30, 30)
BLANCO = (250, 250, 250)
NEGRO = (0, 0, 0)
GRIS = (90, 90, 90)


def en_triangulo(px, py, a, b, c):
    def lado(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])

    d1 = lado((px, py), a, b)
    d2 = lado((px, py), b, c)
    d3 = lado((px, py), c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def rosa(n):
    """Colour (r, g, b) or None (transparent) of each pixel of an n x n rose."""
    c = (n - 1) / 2.0
    r_ext = n / 2.0 - 1
    grosor = max(1.5, n / 32.0)
    ancho = n / 9.0
    largo = r_ext - grosor * 2
    norte = ((c, c - largo), (c - ancho, c), (c + ancho, c))
    sur = ((c, c + largo), (c - ancho, c), (c + ancho, c))

    def pixel(x, y):
        px, py = x + 0.0, y + 0.0
        d = math.hypot(px - c, py - c)
        if en_triangulo(px, py, *norte):
            return ROJO
        if en_triangulo(px, py, *sur):
            # The white half keeps a black edge so that it shows on light maps.
            borde = any(not en_triangulo(px + dx, py + dy, *sur) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            return NEGRO if borde else BLANCO
        if r_ext - grosor <= d <= r_ext:
            return GRIS
        # Ticks at east, south and west on the ring's inside.
        if r_ext - 3 * grosor <= d < r_ext - grosor and (abs(px - c) < grosor / 2 or abs(py - c) < grosor / 2):
            return GRIS
        return None

    return pixel


def escribe_png(ruta, n):
    pixel = rosa(n)

    def rgba(x, y):
        c = pixel(x, y)
        return c + (255,) if c else (0, 0, 0, 0)

    escribe_png_rgba(ruta, n, n, rgba)


def escribe_bmp(ruta, n):
    pixel = rosa(n)

    def bgr(x, y):
        c = pixel(x, y)
        # Black is the transparent colour: the drawing's own black is lifted a step.
        if c is None:
            return (0, 0, 0)
        if c == NEGRO:
            c = (8, 8, 8)
        return (c[2], c[1], c[0])

    escribe_bmp24(ruta, n, n, bgr)


MODELO = """VERSION=1
COLOR=(40,40,40)
DISK=[0,0,-0.2]:[0,0,1]:6
COLOR=(220,30,30)
TRIANGLE=[0,8,0]:[-1.6,0,0]:[1.6,0,0]
COLOR=(250,250,250)
TRIANGLE=[0,-8,0]:[1.6,0,0]:[-1.6,0,0]
"""


def main(interna, tres_d):
    os.makedirs(interna, exist_ok=True)
    os.makedirs(tres_d, exist_ok=True)
    escribe_png(os.path.join(interna, "brujula.png"), 64)
    escribe_bmp(os.path.join(interna, "brujula128.bmp"), 128)
    with open(os.path.join(tres_d, "brujula.3di"), "w", newline="\r\n") as f:
        f.write(MODELO)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
