#!/usr/bin/env python3
"""Draws the marks of calibration points: "punto_cal.bmp" and "punto_cal_select.bmp".

24-bit BMPs of 21 x 21 pixels: a ring with a cross through its centre, on magenta (255, 0, 255): the
icon reader takes the colour of the bottom-right pixel as transparent. The plain mark is red; the selected one is
yellow with a black edge so that it stands out on any map.
"""
import struct
import sys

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
    fila = (N * 3 + 3) // 4 * 4
    datos = bytearray()
    for y in range(N - 1, -1, -1):  # bottom-up rows
        linea = bytearray()
        for x in range(N):
            linea += bytes(pixel(x, y, color, borde))
        linea += b"\0" * (fila - len(linea))
        datos += linea
    cabecera = struct.pack("<2sIHHI", b"BM", 54 + len(datos), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, N, N, 1, 24, 0, len(datos), 2835, 2835, 0, 0)
    with open(ruta, "wb") as f:
        f.write(cabecera + info + datos)


def main(carpeta):
    escribe(carpeta + "/punto_cal.bmp", (0, 0, 255), False)
    escribe(carpeta + "/punto_cal_select.bmp", (0, 255, 255), True)


if __name__ == "__main__":
    main(sys.argv[1])
