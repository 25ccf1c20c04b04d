#!/usr/bin/env python3
"""Draws the stock glyphs of bit buttons: bot_ok_vcl.bmp, bot_cancel_vcl.bmp, bot_close_vcl.bmp.

Each is a 24-bit BMP of 32 x 16 pixels holding two 16 x 16 glyphs side by side: the normal one
and the disabled one (the same shape in grey). The background is magenta (255, 0, 255), which
the button takes as transparent (its bottom-left pixel).
"""
import os
import sys
from bmp24 import escribe_bmp24

FONDO = (255, 0, 255)  # blue, green, red
GRIS = (128, 128, 128)


def ok(x, y):
    # A check mark: the short stroke down to (6, 12), the long one up to (14, 3).
    if 2 <= x <= 6 and abs(y - (x + 6)) <= 1:
        return True
    return 6 <= x <= 14 and abs(y - (12 - (x - 6) * 9 // 8)) <= 1


def cancel(x, y):
    return 3 <= x <= 12 and 3 <= y <= 12 and (abs(x - y) <= 1 or abs(x + y - 15) <= 1)


def close(x, y):
    # A door: its frame and a knob.
    frame = 3 <= x <= 12 and 1 <= y <= 14 and (x in (3, 12) or y in (1, 14))
    return frame or (x == 10 and y in (7, 8))


GLIFOS = {
    "bot_ok_vcl.bmp": (ok, (0, 128, 0)),
    "bot_cancel_vcl.bmp": (cancel, (0, 0, 192)),
    "bot_close_vcl.bmp": (close, (0, 64, 128)),
}


def main(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    for nombre, (forma, color) in GLIFOS.items():
        def pixel(x, y, forma=forma, color=color):
            gx = x % 16
            if not forma(gx, y):
                return FONDO
            return color if x < 16 else GRIS
        escribe_bmp24(os.path.join(carpeta, nombre), 32, 16, pixel)


if __name__ == "__main__":
    main(sys.argv[1])
