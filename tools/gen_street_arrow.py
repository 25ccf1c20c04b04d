#!/usr/bin/env python3
"""Draws "street_arrow.bmp": the arrow that stands for "<" and ">" in street labels.

A 24-bit BMP, 12 x 9 pixels: a black arrow pointing right on the light red of the labels'
fill, so that it blends with the glyphs drawn around it.
"""
import struct
import sys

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
    fila = (W * 3 + 3) // 4 * 4
    datos = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up rows
        linea = bytearray()
        for x in range(W):
            linea += bytes(pixel(x, y))
        linea += b"\0" * (fila - len(linea))
        datos += linea
    cabecera = struct.pack("<2sIHHI", b"BM", 54 + len(datos), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(datos), 2835, 2835, 0, 0)
    with open(out, "wb") as f:
        f.write(cabecera + info + datos)


if __name__ == "__main__":
    main(sys.argv[1])
