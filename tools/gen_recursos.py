#!/usr/bin/env python3
"""Draws the tree's visibility checks into the skins folder:

    tools/gen_recursos.py OUTPUT_FOLDER

  - tree_checks.png: 20-pixel cells: not shown, shown, and the same two greyed (an element
    whose container is hidden).
The element and command strips are drawn by gen_pictogramas.py. Each strip is one row of square cells as high as the strip. Every alpha is 0 or 255 and the
output is the same byte for byte on every run.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_skin import CLARO, Lienzo, tira  # noqa: E402
from png_rgba import escribe_png_rgba  # noqa: E402


def guarda(lienzo, ruta):
    def pixel(x, y):
        p = lienzo.px[y][x]
        return (0, 0, 0, 0) if p is CLARO else (p[0], p[1], p[2], 255)

    escribe_png_rgba(ruta, lienzo.w, lienzo.h, pixel)


def checks():
    celdas = []
    for gris in (False, True):
        for marcada in (False, True):
            c = Lienzo(20, 20)
            c.rect(3, 3, 17, 17, (235, 235, 235) if gris else (255, 255, 255))
            c.marco(3, 3, 17, 17, (150, 150, 150) if gris else (70, 70, 70))
            if marcada:
                color = (150, 150, 150) if gris else (20, 110, 40)
                c.linea(5, 10, 8, 13, color, 2)
                c.linea(8, 13, 14, 6, color, 2)
            celdas.append(c)
    return tira(celdas)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_recursos.py OUTPUT_FOLDER")
    salida = sys.argv[1]
    os.makedirs(salida, exist_ok=True)
    guarda(checks(), os.path.join(salida, "tree_checks.png"))


if __name__ == "__main__":
    main()
