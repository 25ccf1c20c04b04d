#!/usr/bin/env python3
"""Draws the shipped skin images of the program's own controls into data/symbols/skins.

    tools/gen_skin.py [output folder]      (default: data/symbols/skins beside this script)

Geometry the program relies on:
  - nine-slice pictures: 10-pixel borders; edges are the same all along their length and
    the centre is one colour, so that stretching keeps them;
  - tabs: 10-pixel end caps and a middle that is the same in every column;
  - check marks: 26-pixel cells (1 checked, 2 not checked);
  - strips: square cells as high as the strip.
Every alpha is 0 or 255. The output is the same byte for byte on every run. The strips of the
windows' image lists and the field icons are drawn at build time by gen_recursos.py and
gen_pictogramas.py.
"""
import os
import struct
import sys
import zlib

AQUI = os.path.dirname(os.path.abspath(__file__))
CLARO = None  # a transparent pixel


class Lienzo:
    def __init__(self, w, h, fondo=CLARO):
        self.w, self.h = w, h
        self.px = [[fondo] * w for _ in range(h)]

    def pon(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def marco(self, x0, y0, x1, y1, c, grueso=1):
        for g in range(grueso):
            self.rect(x0 + g, y0 + g, x1 - g, y0 + g + 1, c)
            self.rect(x0 + g, y1 - g - 1, x1 - g, y1 - g, c)
            self.rect(x0 + g, y0 + g, x0 + g + 1, y1 - g, c)
            self.rect(x1 - g - 1, y0 + g, x1 - g, y1 - g, c)

    def linea(self, x0, y0, x1, y1, c, grueso=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i // n
            y = y0 + (y1 - y0) * i // n
            self.rect(x, y, x + grueso, y + grueso, c)

    def triangulo(self, puntos, c):
        (ax, ay), (bx, by), (cx, cy) = puntos
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5, y + 0.5
                d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by)
                d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy)
                d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay)
                neg = d1 < 0 or d2 < 0 or d3 < 0
                pos = d1 > 0 or d2 > 0 or d3 > 0
                if not (neg and pos):
                    self.pon(x, y, c)

    def circulo(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.pon(x, y, c)

    def pega(self, otro, x0, y0):
        for y in range(otro.h):
            for x in range(otro.w):
                if otro.px[y][x] is not CLARO:
                    self.pon(x0 + x, y0 + y, otro.px[y][x])

    def espejo(self):
        r = Lienzo(self.w, self.h)
        r.px = [list(reversed(f)) for f in self.px]
        return r


def png(lienzo):
    filas = b""
    for f in lienzo.px:
        filas += b"\0" + b"".join(bytes((0, 0, 0, 0)) if p is CLARO else bytes((p[0], p[1], p[2], 255)) for p in f)

    def trozo(tipo, datos):
        return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF)

    cabecera = struct.pack(">IIBBBBB", lienzo.w, lienzo.h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", cabecera) + trozo(b"IDAT", zlib.compress(filas, 9)) +
            trozo(b"IEND", b""))


def bmp24(lienzo, fondo):
    paso = (lienzo.w * 3 + 3) & ~3
    datos = b""
    for f in reversed(lienzo.px):  # bottom-up rows
        fila = b"".join(bytes((p[2], p[1], p[0])) for p in (fondo if q is CLARO else q for q in f))
        datos += fila + b"\0" * (paso - len(fila))
    cab = struct.pack("<2sIHHI", b"BM", 54 + len(datos), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, lienzo.w, lienzo.h, 1, 24, 0, len(datos), 2835, 2835, 0, 0)
    return cab + info + datos


# ---- pieces ----

def redondea(l, radio):
    """Clears the outside of rounded corners of radius r (inside the 10-pixel corners)."""
    for (cx, cy, sx, sy) in ((0, 0, 1, 1), (l.w - 1, 0, -1, 1), (0, l.h - 1, 1, -1), (l.w - 1, l.h - 1, -1, -1)):
        for dy in range(radio):
            for dx in range(radio):
                if (radio - dx - 0.5) ** 2 + (radio - dy - 0.5) ** 2 > radio * radio:
                    l.pon(cx + sx * dx, cy + sy * dy, CLARO)


def nueve(borde, luz, relleno, lado=32):
    """A panel: 2-pixel border, 2-pixel inner light line, fill; corners rounded."""
    l = Lienzo(lado, lado, relleno)
    l.marco(0, 0, lado, lado, borde, 2)
    l.marco(2, 2, lado - 2, lado - 2, luz, 2)
    redondea(l, 4)
    return l


def pestanya(borde, relleno, abajo):
    """A tab 40 x 24: rounded top corners, bottom line when under; uniform middle columns."""
    l = Lienzo(40, 24, relleno)
    l.rect(0, 0, 40, 1, borde)
    l.rect(0, 0, 1, 24, borde)
    l.rect(39, 0, 40, 24, borde)
    if abajo:
        l.rect(0, 23, 40, 24, borde)
    for (cx, sx) in ((0, 1), (39, -1)):
        for (dx, dy) in ((0, 0), (1, 0), (0, 1)):
            l.pon(cx + sx * dx, dy, CLARO)
        l.pon(cx + sx, 1, borde)
    return l


def cruz(color, fondo):
    l = Lienzo(14, 14)
    if fondo:
        l.circulo(7, 7, 7, fondo)
    l.linea(3, 3, 10, 10, color, 2)
    l.linea(10, 3, 3, 10, color, 2)
    return l


def casilla(marcada, lado=26):
    l = Lienzo(lado, lado)
    l.rect(6, 6, 20, 20, (255, 255, 255))
    l.marco(6, 6, 20, 20, (80, 80, 80), 1)
    if marcada:
        l.linea(9, 13, 12, 16, (20, 110, 40), 2)
        l.linea(12, 16, 17, 9, (20, 110, 40), 2)
    return l


def flecha(lado, kind, color):
    """Left-pointing arrows for the navigation strip: 0 to the first, 1 back, 2 back a page,
    3 plain."""
    l = Lienzo(lado, lado)
    m = lado // 2
    l.triangulo(((3, m), (lado - 5, 3), (lado - 5, lado - 3)), color)
    if kind == 0:
        l.rect(2, 3, 4, lado - 3, color)
    elif kind == 2:
        l.triangulo(((8, m), (lado - 1, 3), (lado - 1, lado - 3)), color)
    elif kind == 1:
        l.rect(lado - 4, m - 1, lado - 1, m + 1, color)
    return l


def tono(i, n):
    """A distinct saturated colour for index i of n."""
    h = (i * 0.618034) % 1.0
    s = 6 * h
    k = int(s) % 6
    f = s - int(s)
    v, p, q, t = 210, 40, int(210 - 170 * f), int(40 + 170 * f)
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][k]


def icono_indice(lado, i, n):
    """A rounded square of its own colour with the index in white dots (binary)."""
    l = Lienzo(lado, lado)
    c = tono(i, n)
    l.rect(1, 1, lado - 1, lado - 1, c)
    for (x, y) in ((1, 1), (lado - 2, 1), (1, lado - 2), (lado - 2, lado - 2)):
        l.pon(x, y, CLARO)
    paso = max(2, (lado - 4) // 6)
    for b in range(6):
        if i >> b & 1:
            x = 2 + b % 3 * paso * 2
            y = 3 if b < 3 else lado - 3 - paso
            l.rect(x, y, x + paso, y + paso, (255, 255, 255))
    return l


def tira(celdas):
    lado = celdas[0].h
    l = Lienzo(lado * len(celdas), lado)
    for i, c in enumerate(celdas):
        l.pega(c, i * lado, 0)
    return l


def imagenes():
    g = {}
    g["props_background_section.png"] = png(nueve((150, 150, 150), (250, 250, 250), (232, 232, 232)))
    g["but_normal.png"] = png(nueve((160, 160, 160), (255, 255, 255), (240, 240, 240)))
    g["but_pressed.png"] = png(nueve((110, 110, 110), (190, 190, 190), (205, 205, 205)))
    g["vcolor_title_background.png"] = png(nueve((70, 90, 120), (150, 170, 200), (110, 130, 165)))
    g["vcolor_background.png"] = png(nueve((140, 140, 140), (255, 255, 255), (248, 248, 248)))

    g["tab_under.png"] = png(pestanya((150, 150, 150), (215, 215, 215), True))
    g["tab_normal.png"] = png(pestanya((150, 150, 150), (235, 235, 235), False))
    g["tab_active.png"] = png(pestanya((90, 110, 150), (250, 250, 250), False))
    g["over_background.png"] = png(pestanya((180, 200, 230), (225, 235, 250), True))

    g["x_repose.png"] = png(cruz((110, 110, 110), None))
    g["x_over.png"] = png(cruz((255, 255, 255), (200, 60, 50)))
    g["x_pressed.png"] = png(cruz((255, 255, 255), (130, 30, 25)))

    # The add button of the centre tab strip: pressed, under the mouse, at rest.
    def nueva(fondo, barra):
        l = Lienzo(16, 16)
        l.rect(1, 3, 15, 14, fondo)
        l.marco(1, 3, 15, 14, (80, 80, 80))
        l.rect(1, 3, 15, 6, barra)
        return l
    g["new_window.png"] = png(tira([nueva((200, 210, 230), (60, 80, 120)), nueva((225, 235, 250), (120, 140, 180)),
                                    nueva((255, 255, 255), (90, 110, 150))]))

    marco = Lienzo(26, 26)
    marco.marco(1, 1, 25, 25, (150, 170, 200))
    g["checkedbutton.png"] = png(tira([marco, casilla(True), casilla(False)]))

    cerrada, abierta = Lienzo(12, 12), Lienzo(12, 12)
    cerrada.triangulo(((3, 1), (9, 6), (3, 11)), (90, 90, 90))
    abierta.triangulo(((1, 3), (11, 3), (6, 9)), (90, 90, 90))
    g["props_arrow_folders_closed.png"] = png(cerrada)
    g["props_arrow_folders_open.png"] = png(abierta)

    checks = []
    for gris in (False, True):
        for marcada in (False, True):
            c = Lienzo(16, 16)
            c.rect(2, 2, 14, 14, (235, 235, 235) if gris else (255, 255, 255))
            c.marco(2, 2, 14, 14, (150, 150, 150) if gris else (70, 70, 70))
            if marcada:
                color = (150, 150, 150) if gris else (20, 110, 40)
                c.linea(4, 8, 6, 10, color, 2)
                c.linea(6, 10, 10, 4, color, 2)
            checks.append(c)
    g["props_tree_checks.png"] = png(tira(checks))

    izq = [flecha(16, k, (70, 90, 120)) for k in range(4)]
    g["props_arrows_nav.png"] = png(tira(izq + [f.espejo() for f in reversed(izq)]))

    edit = []
    for color in ((70, 90, 120), (200, 120, 30), (160, 160, 160)):
        c = Lienzo(16, 16)
        c.linea(3, 12, 11, 4, color, 3)
        c.rect(2, 13, 5, 15, (60, 60, 60))
        edit.append(c)
    g["props_edit.png"] = png(tira(edit))

    arriba, abajo = Lienzo(12, 12), Lienzo(12, 12)
    arriba.triangulo(((1, 8), (11, 8), (6, 3)), (70, 70, 70))
    abajo.triangulo(((1, 4), (11, 4), (6, 9)), (70, 70, 70))
    # The third cell marks a column that is not the sorted one: both ways, faint.
    ninguna = Lienzo(12, 12)
    ninguna.triangulo(((3, 5), (9, 5), (6, 2)), (175, 175, 175))
    ninguna.triangulo(((3, 7), (9, 7), (6, 10)), (175, 175, 175))
    g["updown_arrow.png"] = png(tira([arriba, abajo, ninguna]))

    sel = nueve((160, 160, 160), (255, 255, 255), (240, 240, 240), 16)
    sel.triangulo(((5, 6), (11, 6), (8, 10)), (60, 60, 60))
    g["bot_fields_select.png"] = png(sel)

    sombra = Lienzo(8, 64)
    for y in range(64):
        sombra.rect(0, y, 8, y + 1, (255 - y * 2, 255 - y * 2, 255 - y * 2))
    g["vcolor_shadow_bar.png"] = png(sombra)
    ind = Lienzo(12, 12)
    ind.triangulo(((0, 0), (11, 6), (0, 11)), (30, 30, 30))
    g["vcolor_indicador.png"] = png(ind)

    return g


def main():
    salida = sys.argv[1] if len(sys.argv) > 1 else os.path.join(AQUI, "..", "data", "symbols", "skins")
    os.makedirs(salida, exist_ok=True)
    for nombre, datos in sorted(imagenes().items()):
        with open(os.path.join(salida, nombre), "wb") as f:
            f.write(datos)


if __name__ == "__main__":
    main()
