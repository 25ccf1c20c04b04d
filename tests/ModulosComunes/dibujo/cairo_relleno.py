#!/usr/bin/env python3
"""Fills shapes with cairo, without anti-aliasing, for the rasterizer's oracle tests.

Usage: cairo_relleno.py WIDTH HEIGHT < shapes > masks
Each input line is one shape:
  P rings n1 .. nr x0 y0 x1 y1 ...   rings of integer points, filled even-odd
  E cx cy rx ry                      an ellipse
For each line, WIDTH * HEIGHT bytes go out, row by row: 1 where cairo filled the pixel.
"""
import math
import sys

import cairo


UNOS = bytes([0] + [1] * 255)


def main():
    w, h = int(sys.argv[1]), int(sys.argv[2])
    out = sys.stdout.buffer
    for linea in sys.stdin:
        campos = linea.split()
        if not campos:
            continue
        s = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
        c = cairo.Context(s)
        c.set_antialias(cairo.ANTIALIAS_NONE)
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        if campos[0] == "P":
            rings = int(campos[1])
            cuentas = [int(v) for v in campos[2:2 + rings]]
            nums = [float(v) for v in campos[2 + rings:]]
            k = 0
            for n in cuentas:
                for i in range(n):
                    x, y = nums[2 * (k + i)], nums[2 * (k + i) + 1]
                    if i == 0:
                        c.move_to(x, y)
                    else:
                        c.line_to(x, y)
                c.close_path()
                k += n
        else:
            cx, cy, rx, ry = (float(v) for v in campos[1:5])
            c.save()
            c.translate(cx, cy)
            c.scale(rx, ry)
            c.arc(0, 0, 1, 0, 2 * math.pi)
            c.restore()
        c.fill()
        s.flush()
        datos = s.get_data()
        paso = s.get_stride()
        filas = bytearray(w * h)
        for y in range(h):
            fila = datos[y * paso:y * paso + w]
            filas[y * w:(y + 1) * w] = bytes(fila).translate(UNOS)
        out.write(filas)


if __name__ == "__main__":
    main()
