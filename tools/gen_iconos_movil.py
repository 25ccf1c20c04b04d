#!/usr/bin/env python3
"""Draws the placeholder icons of the moving map.

movingmap.zip: the mobiles' 2D icons, 32 x 32 RGBA PNGs of an arrow pointing up (north) that the
map turns with the heading: "A1_red.png" a red arrow, "A1_red_walk.png" with a white dot for
walking, "A1_red_bike.png" with a white bar for cycling, "A2_green.png" a green arrow for
replayed tracks, and "arrow.bmp", the last fall-back, a black arrow in a 24-bit BMP on magenta
(255, 0, 255), which the icon reader takes as transparent.
helicoptero.3di: the 3D flight simulator's aircraft in the 3D view.
Helicoptero2D.png: the 3D flight simulator on the 2D map, a 32 x 32 RGBA PNG of a helicopter
seen from above, nose up (north): a blue cabin, a tail boom and a two-bladed rotor.
colision.bmp (in symbols/internal): the terrain-collision mark, a red ring with a cross on magenta.
3d/TrianguloDNP_3.3di, the live mobile of the 3D view: a flat red arrowhead, tip along +y (north),
seen from above and below; 3d/sphere_red.3di, the replayed track's: a red ball.
"""
import io
import os
import sys
import tempfile
import zipfile

from bmp24 import escribe_bmp24
from png_rgba import escribe_png_rgba

N = 32
C = (N - 1) / 2.0


def dentro_flecha(x, y):
    # A chevron: tip at the top, notch at the bottom.
    t = (y - 2) / (N - 5.0)
    if t < 0 or t > 1:
        return False
    medio = (N - 4) / 2.0 * t
    if abs(x - C) > medio:
        return False
    muesca = (N - 4) * 0.35 * (1 - abs(x - C) / max(medio, 1e-6))
    return y < N - 3 - muesca


def flecha(color, marca=None):
    def pixel(x, y):
        if not dentro_flecha(x, y):
            return (0, 0, 0, 0)
        if marca == "punto" and (x - C) ** 2 + (y - 17) ** 2 < 9:
            return (255, 255, 255, 255)
        if marca == "barra" and abs(y - 17) < 1.5 and abs(x - C) < 6:
            return (255, 255, 255, 255)
        borde = not (dentro_flecha(x - 1, y) and dentro_flecha(x + 1, y) and dentro_flecha(x, y - 1) and dentro_flecha(x, y + 1))
        return (0, 0, 0, 255) if borde else color + (255,)
    return pixel


MODELOS_3D = {
    "TrianguloDNP_3.3di": """VERSION=1
COLOR=(220,30,30)
TRIANGLE=[0,8,0]:[-5,-6,0]:[5,-6,0]
TRIANGLE=[0,8,0]:[5,-6,0]:[-5,-6,0]
COLOR=(250,250,250)
TRIANGLE=[0,3,0.1]:[-1.5,-3,0.1]:[1.5,-3,0.1]
""",
    "sphere_red.3di": """VERSION=1
COLOR=(220,30,30)
SPHERE=[0,0,0]:4
""",
}

# The 3D flight simulator's aircraft, in the symbols folder itself: a helicopter of flat faces,
# nose along +y (north) like the mobiles' models, seen from above and below: a cabin ball, a
# tail boom with its fin and a two-blade rotor above.
HELICOPTERO_3DI = """VERSION=1
COLOR=(40,90,200)
SPHERE=[0,1,0]:2.5
TRIANGLE=[-0.6,-1,0.3]:[0.6,-1,0.3]:[0,-9,0.6]
TRIANGLE=[0.6,-1,0.3]:[-0.6,-1,0.3]:[0,-9,0.6]
COLOR=(230,230,230)
TRIANGLE=[0,-7.5,0.6]:[0,-9.5,0.6]:[0,-9.5,3.2]
TRIANGLE=[0,-9.5,0.6]:[0,-7.5,0.6]:[0,-9.5,3.2]
COLOR=(30,30,30)
TRIANGLE=[-7,0.4,3]:[7,0.4,3]:[7,-0.4,3]
TRIANGLE=[-7,0.4,3]:[7,-0.4,3]:[-7,-0.4,3]
TRIANGLE=[7,0.4,3]:[-7,0.4,3]:[7,-0.4,3]
TRIANGLE=[7,-0.4,3]:[-7,0.4,3]:[-7,-0.4,3]
TRIANGLE=[-0.4,-6,3]:[0.4,-6,3]:[0.4,8,3]
TRIANGLE=[-0.4,-6,3]:[0.4,8,3]:[-0.4,8,3]
TRIANGLE=[0.4,-6,3]:[-0.4,-6,3]:[0.4,8,3]
TRIANGLE=[0.4,8,3]:[-0.4,-6,3]:[-0.4,8,3]
"""


def main(simbolos):
    internos = os.path.join(simbolos, "internal")
    os.makedirs(internos, exist_ok=True)
    tres_d = os.path.join(simbolos, "3d")
    os.makedirs(tres_d, exist_ok=True)
    for nombre, modelo in MODELOS_3D.items():
        with open(os.path.join(tres_d, nombre), "w", newline="\r\n") as f:
            f.write(modelo)
    with open(os.path.join(simbolos, "helicoptero.3di"), "w", newline="\r\n") as f:
        f.write(HELICOPTERO_3DI)
    with tempfile.TemporaryDirectory() as tmp:
        miembros = {
            "A1_red.png": flecha((220, 30, 30)),
            "A1_red_walk.png": flecha((220, 30, 30), "punto"),
            "A1_red_bike.png": flecha((220, 30, 30), "barra"),
            "A2_green.png": flecha((30, 170, 60)),
        }
        with zipfile.ZipFile(os.path.join(simbolos, "movingmap.zip"), "w", zipfile.ZIP_DEFLATED) as z:
            for nombre, f in sorted(miembros.items()):
                ruta = os.path.join(tmp, nombre)
                escribe_png_rgba(ruta, N, N, f)
                z.write(ruta, nombre)
            ruta = os.path.join(tmp, "arrow.bmp")
            escribe_bmp24(ruta, N, N, lambda x, y: (0, 0, 0) if dentro_flecha(x, y) else (255, 0, 255))
            z.write(ruta, "arrow.bmp")

    def colision(x, y):
        d2 = (x - C) ** 2 + (y - C) ** 2
        if (C - 4) ** 2 < d2 < (C - 1) ** 2 or (d2 < (C - 4) ** 2 and (abs(x - y) < 2 or abs(x + y - 2 * C) < 2)):
            return (30, 30, 220)  # blue, green, red: red
        return (255, 0, 255)

    escribe_bmp24(os.path.join(internos, "colision.bmp"), N, N, colision)
    escribe_png_rgba(os.path.join(simbolos, "Helicoptero2D.png"), N, N, helicoptero)


def helicoptero(x, y):
    cabina = ((x - C) / 5.5) ** 2 + ((y - 11) / 7.5) ** 2 <= 1
    cola = abs(x - C) <= 1.2 and 11 <= y <= 29
    aleta = abs(y - 28) <= 1.2 and abs(x - C) <= 4
    # Two blades crossing over the cabin.
    pala = (abs((x - C) - (y - 11)) <= 1.0 or abs((x - C) + (y - 11)) <= 1.0) and (x - C) ** 2 + (y - 11) ** 2 <= 13 ** 2
    if pala:
        return (40, 40, 40, 255)
    if cabina:
        borde = ((x - C) / 4.5) ** 2 + ((y - 11) / 6.5) ** 2 > 1
        return (0, 0, 0, 255) if borde else (40, 90, 220, 255)
    if cola or aleta:
        return (0, 0, 0, 255)
    return (0, 0, 0, 0)


if __name__ == "__main__":
    main(sys.argv[1])
