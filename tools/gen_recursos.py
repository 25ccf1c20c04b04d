#!/usr/bin/env python3
"""Draws the image strips the windows share into the skins folder:

    tools/gen_recursos.py OUTPUT_FOLDER

  - elements20.png: the element icons of the data tree, 20-pixel cells;
  - tree_checks.png: the tree's visibility checks, 20-pixel cells: not shown, shown, and the
    same two greyed (an element whose container is hidden);
  - buttons24.png: the 24-pixel button images, 64 cells.
Each strip is one row of square cells as high as the strip. Every alpha is 0 or 255 and the
output is the same byte for byte on every run.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_skin import CLARO, Lienzo, icono_indice, tira  # noqa: E402
from png_rgba import escribe_png_rgba  # noqa: E402


def guarda(lienzo, ruta):
    def pixel(x, y):
        p = lienzo.px[y][x]
        return (0, 0, 0, 0) if p is CLARO else (p[0], p[1], p[2], 255)

    escribe_png_rgba(ruta, lienzo.w, lienzo.h, pixel)


def elementos():
    """Simple pictures of the element kinds, then numbered cells for the rest."""
    celdas = []
    track = Lienzo(20, 20)
    track.linea(2, 16, 7, 6, (200, 40, 40), 2)
    track.linea(7, 6, 12, 13, (200, 40, 40), 2)
    track.linea(12, 13, 17, 3, (200, 40, 40), 2)
    celdas.append(track)
    ruta = Lienzo(20, 20)
    ruta.linea(3, 15, 10, 5, (40, 80, 200), 2)
    ruta.linea(10, 5, 17, 14, (40, 80, 200), 2)
    for (x, y) in ((3, 15), (10, 5), (17, 14)):
        ruta.rect(x - 2, y - 2, x + 2, y + 2, (20, 40, 120))
    celdas.append(ruta)
    baliza = Lienzo(20, 20)
    baliza.rect(9, 6, 11, 18, (80, 80, 80))
    baliza.triangulo(((11, 2), (18, 5), (11, 8)), (40, 160, 60))
    celdas.append(baliza)
    carpeta = Lienzo(20, 20)
    carpeta.rect(2, 5, 9, 8, (210, 170, 60))
    carpeta.rect(2, 7, 18, 17, (230, 190, 80))
    carpeta.marco(2, 7, 18, 17, (150, 110, 30))
    celdas.append(carpeta)
    mapa = Lienzo(20, 20)
    mapa.rect(2, 3, 18, 17, (235, 230, 200))
    mapa.marco(2, 3, 18, 17, (120, 110, 80))
    mapa.linea(4, 14, 15, 6, (60, 140, 200), 1)
    celdas.append(mapa)
    relieve = Lienzo(20, 20)
    relieve.triangulo(((1, 17), (8, 4), (14, 17)), (120, 100, 70))
    relieve.triangulo(((8, 17), (13, 8), (19, 17)), (150, 130, 90))
    celdas.append(relieve)
    for i in range(6, 32):
        celdas.append(icono_indice(20, i, 32))
    return tira(celdas)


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
    guarda(elementos(), os.path.join(salida, "elements20.png"))
    guarda(checks(), os.path.join(salida, "tree_checks.png"))
    guarda(tira([icono_indice(24, i, 64) for i in range(64)]), os.path.join(salida, "buttons24.png"))


if __name__ == "__main__":
    main()
