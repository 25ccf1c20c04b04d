#!/usr/bin/env python3
"""Draws "cielo.bmp": a sky picture for the background of the 3D view.

A 24-bit BMP, 1024 x 256 pixels: deep blue at the top turning pale towards the horizon (the
last row), with soft clouds. The view repeats the picture four times around the horizon, so
the clouds are built from waves whose periods divide the width: the left and right edges
meet without a seam.
"""
import math
import sys
from bmp24 import escribe_bmp24

W, H = 1024, 256
ARRIBA = (150, 70, 30)     # blue, green, red at the top
HORIZONTE = (250, 225, 200)
NUBE = (255, 255, 255)

# (waves across the width, vertical frequency, phase, weight)
ONDAS = [(3, 0.020, 0.7, 0.50), (5, 0.045, 2.1, 0.30), (11, 0.090, 4.0, 0.20), (17, 0.15, 1.3, 0.12)]


def nubes(x, y):
    v = 0.0
    for n, fy, fase, peso in ONDAS:
        v += peso * math.sin(2 * math.pi * n * x / W + fase) * math.cos(fy * y + fase * n)
    # clouds only where the waves add up, thickest in the middle band of the sky
    banda = math.exp(-((y / H - 0.55) / 0.25) ** 2)
    return max(0.0, min(1.0, (v - 0.15) * 2.2)) * banda


def pixel(x, y):
    t = (y / (H - 1)) ** 1.6
    cielo = [ARRIBA[i] + (HORIZONTE[i] - ARRIBA[i]) * t for i in range(3)]
    # the first and last rows stay clear: the view joins its gradients to their colours
    a = 0.0 if y in (0, H - 1) else 0.8 * nubes(x, y)
    return tuple(int(round(cielo[i] + (NUBE[i] - cielo[i]) * a)) for i in range(3))


def main(out):
    escribe_bmp24(out, W, H, pixel)


if __name__ == "__main__":
    main(sys.argv[1])
