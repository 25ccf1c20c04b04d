#!/usr/bin/env python3
"""Draws "tunnel.png", the mark of a tunnel entrance on compiled vector maps.

A 24 x 24 RGBA PNG: a dark grey arch (the portal) with a black opening, seen from the road that
enters it, on a transparent background. The road comes from the bottom of the picture; the map
turns the picture so that its bottom faces the road outside the tunnel.
"""
import sys

from png_rgba import escribe_png_rgba

N = 24
C = (N - 1) / 2.0


def pixel(x, y):
    dx, dy = x - C, y - (N - 5)
    r2 = dx * dx + dy * dy
    if y > N - 5:
        # the foot of the portal: two pillars
        if 3 <= abs(dx) <= 10:
            return (90, 90, 90, 255)
        return (0, 0, 0, 0)
    if r2 <= 7.0 ** 2:
        return (10, 10, 10, 255)  # the opening
    if r2 <= 10.5 ** 2:
        return (90, 90, 90, 255)  # the arch
    return (0, 0, 0, 0)


def main(ruta):
    escribe_png_rgba(ruta, N, N, pixel)


if __name__ == "__main__":
    main(sys.argv[1])
