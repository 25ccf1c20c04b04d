#!/usr/bin/env python3
"""Draws the marks of calibration points: "punto_cal.bmp" and "punto_cal_select.bmp".

24-bit BMPs of 21 x 21 pixels: a ring with a cross through its centre, on magenta (255, 0, 255): the
icon reader takes the colour of the bottom-right pixel as transparent. The plain mark is red; the selected one is
yellow with a black edge so that it stands out on any map.
"""
import sys

from bmp24 import escribe_bmp24

N = 21
FONDO = (255, 0, 255)  # blue, green, red


def pixel(x, y, color, borde):
    c = N // 2
    d2 = (x - c) ** 2 + (y - c) ** 2
    anillo = (c - 2) ** 2 <= d2 <= c ** 2
    cruz = (x == c or y == c) and d2 <= (c - 3) ** 2
    if anillo or cruz:
        return color
    if borde and ((c - 3) ** 2 <= d2 < (c - 2) ** 2 or ((abs(x - c) == 1 or abs(y - c) == 1)
                                                         and min(abs(x - c), abs(y - c)) == 1
                                                         and d2 <= (c - 3) ** 2)):
        return (0, 0, 0)
    return FONDO


def escribe(ruta, color, borde):
    escribe_bmp24(ruta, N, N, lambda x, y: pixel(x, y, color, borde))


def main(carpeta):
    escribe(carpeta + "/punto_cal.bmp", (0, 0, 255), False)
    escribe(carpeta + "/punto_cal_select.bmp", (0, 255, 255), True)


if __name__ == "__main__":
    main(sys.argv[1])
