#!/usr/bin/env python3
"""Draws the fixed pictures of the track-animation web page as GIF files.

  gen_web_gifs.py OUT_FOLDER

The buttons are 20 x 20 (a glyph on a light green face), the track marks 37 x 32.
The LZW stream restarts every 100 codes, so every code stays 8 bits wide.
"""
import os
import struct
import sys

VERDE = (0x84, 0xBD, 0x4A)
OSCURO = (0x06, 0x66, 0x09)
BLANCO = (0xFF, 0xFF, 0xFF)
ROJO = (0xD0, 0x20, 0x20)
NEGRO = (0, 0, 0)
PALETA = [BLANCO, VERDE, OSCURO, ROJO, NEGRO]


def gif(w, h, pixels):
    """pixels: w*h palette indices."""
    tabla = b''.join(bytes(c) for c in PALETA) + bytes(3 * (128 - len(PALETA)))
    out = bytearray(b'GIF89a')
    out += struct.pack('<HHBBB', w, h, 0xF6, 0, 0)  # global table of 128 colours
    out += tabla
    out += b'\x21\xF9\x04\x01\x00\x00\x00\x00'  # colour 0 transparent
    out += b'\x2C' + struct.pack('<HHHHB', 0, 0, w, h, 0)
    out.append(7)  # minimum code size: codes are 8 bits
    datos = bytearray()
    for i in range(0, len(pixels), 100):
        datos.append(128)  # clear
        datos += bytes(pixels[i:i + 100])
    datos.append(129)  # end
    for i in range(0, len(datos), 255):
        trozo = datos[i:i + 255]
        out.append(len(trozo))
        out += trozo
    out += b'\x00\x3B'
    return bytes(out)


def lienzo(w, h, fondo):
    return [[fondo] * w for _ in range(h)]


def plano(c):
    return [p for fila in c for p in fila]


def boton(forma):
    c = lienzo(20, 20, 1)
    for y in range(20):
        for x in range(20):
            if forma(x - 10, y - 10):
                c[y][x] = 2
    return plano(c)


def triangulo(dir_x, desplaza=0):
    return lambda x, y: abs(y) <= 5 and 0 <= dir_x * (x - desplaza) + 5 <= 10 - 2 * abs(y) + 0


FORMAS = {
    'ico_play.gif': triangulo(1),
    'ico_ff.gif': lambda x, y: triangulo(1, -3)(x, y) or triangulo(1, 3)(x, y),
    'ico_rew.gif': lambda x, y: triangulo(-1, -3)(x, y) or triangulo(-1, 3)(x, y),
    'ico_first.gif': lambda x, y: triangulo(-1, 1)(x, y) or (-6 <= x <= -5 and abs(y) <= 5),
    'ico_last.gif': lambda x, y: triangulo(1, -1)(x, y) or (5 <= x <= 6 and abs(y) <= 5),
    'ico_pause.gif': lambda x, y: abs(y) <= 5 and (-5 <= x <= -2 or 2 <= x <= 5),
    'ico_stop.gif': lambda x, y: abs(x) <= 5 and abs(y) <= 5,
    'ico_toggleloop.gif': lambda x, y: 16 <= x * x + y * y <= 36,
}


def marca(color, relleno):
    c = lienzo(37, 32, 0)
    for y in range(32):
        for x in range(37):
            d = (x - 8) ** 2 + (y - 4) ** 2
            if d <= 16 if relleno else 9 <= d <= 16:
                c[y][x] = color
    return plano(c)


def main():
    carpeta = sys.argv[1]
    os.makedirs(carpeta, exist_ok=True)
    ficheros = {n: gif(20, 20, boton(f)) for n, f in FORMAS.items()}
    ficheros['p1.gif'] = gif(37, 32, marca(3, True))
    ficheros['nod.gif'] = gif(37, 32, marca(4, False))
    ficheros['att.gif'] = gif(37, 32, marca(2, True))
    for nombre, datos in ficheros.items():
        with open(os.path.join(carpeta, nombre), 'wb') as f:
            f.write(datos)


if __name__ == '__main__':
    main()
