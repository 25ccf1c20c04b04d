"""Draws the symbol packs of the program: the placeholder turn pictures of the guidance (simple
arrows, one PNG member per symbol, named exactly as the guidance names it) into the day and night
archives, and the waypoint symbols of the image library (plain shapes, one PNG each, with the
pack's "index.csv" of friendly names).

  gen_navegacion.py FOLDER    writes FOLDER/navigation.zip, FOLDER/navigation_night.zip and
                              FOLDER/varnoxis.zip
"""
import math
import os
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import escribe_png_rgba  # noqa: E402

# Symbol name -> heading of the arrow in degrees (0 ahead, 90 right), plus a ring for roundabouts.
SIMBOLOS = {
    "strait": 0, "right_light": 45, "right": 90, "right_strong": 135, "right_lane": 20,
    "left_light": -45, "left": -90, "left_strong": -135, "left_lane": -20, "start": None, "end": None,
    "Roundpoint_straight": 0, "Roundpoint_right": 90, "Roundpoint_left": -90, "Roundpoint_Uturn": 180,
    "Roundpoint_straight_L": 0, "Roundpoint_right_L": 90, "Roundpoint_left_L": -90,
    "Roundpoint_Uturn_L": 180, "enter_hw_right": 30, "right_hw_exit": 45, "left_hw_exit": -45,
    "follow_hw_right": 15, "follow_hw_left": -15, "now_onroad": 0, "now_offroad": None,
    "continue_derecha": 20, "continue_izquierda": -20, "permanezca_carril_izquierdo": -10,
    "permanezca_carril_derecho": 10, "tome_primera_derecha": 90, "tome_segunda_derecha": 90,
    "tome_tercera_derecha": 90, "tome_primera_izquierda": -90, "tome_segunda_izquierda": -90,
    "tome_tercera_izquierda": -90, "tome_salida_izquierda": -45, "tome_salida_derecha": 45,
    "tome_coja_ferry": 0, "waypoint_default": None, "Roundpoint2_L": -90,
}
for _i in range(1, 9):
    SIMBOLOS["Roundpoint_%d" % _i] = -180 + 45 * _i  # the exit's direction around the ring

LADO = 48


def dist_segmento(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def en_triangulo(px, py, a, b, c):
    def lado(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    d1, d2, d3 = lado((px, py), a, b), lado((px, py), b, c), lado((px, py), c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def pixel_de(nombre, rumbo, tinta):
    cx, cy = LADO / 2, LADO * 0.62
    anillo = nombre.startswith("Roundpoint")
    if rumbo is None:
        def pixel(x, y):
            d = math.hypot(x + 0.5 - LADO / 2, y + 0.5 - LADO / 2)
            return tinta if 8 <= d <= 13 or d < 4 else (0, 0, 0, 0)
        return pixel
    r = math.radians(rumbo)
    largo = 16
    fx, fy = cx + largo * math.sin(r), cy - largo * math.cos(r)
    ux, uy = math.sin(r), -math.cos(r)
    punta = (fx + 8 * ux, fy + 8 * uy)
    izq = (fx - 7 * uy, fy + 7 * ux)
    der = (fx + 7 * uy, fy - 7 * ux)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if anillo and 5 <= math.hypot(px - cx, py - cy) <= 8:
            return tinta
        if dist_segmento(px, py, cx, LADO - 4, cx, cy) <= 3 or dist_segmento(px, py, cx, cy, fx, fy) <= 3:
            return tinta
        if en_triangulo(px, py, punta, izq, der):
            return tinta
        return (0, 0, 0, 0)
    return pixel


def escribe_zip(ruta, tinta, carpeta):
    tmp = ruta + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        for nombre in sorted(SIMBOLOS):
            png = os.path.join(carpeta, "x.png")
            escribe_png_rgba(png, LADO, LADO, pixel_de(nombre, SIMBOLOS[nombre], tinta))
            with open(png, "rb") as f:
                info = zipfile.ZipInfo(nombre, date_time=(2000, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, f.read())
    os.replace(tmp, ruta)


# Waypoint symbols: member name -> (shape, colour, friendly name).
WAYPOINTS = [
    ("Waypoint", "circulo", (200, 30, 30, 255), "Waypoint"),
    ("Pennant", "bandera", (30, 120, 30, 255), "Flag"),
    ("House", "casa", (150, 80, 20, 255), "House"),
    ("Summit", "triangulo", (90, 60, 40, 255), "Summit"),
    ("Water", "gota", (30, 90, 200, 255), "Water source"),
    ("Parking", "cuadrado", (30, 60, 170, 255), "Parking"),
    ("Danger", "rombo", (220, 150, 0, 255), "Danger"),
    ("Camping", "triangulo", (20, 130, 60, 255), "Camping"),
    ("Fuel", "cuadrado", (200, 40, 40, 255), "Fuel station"),
    ("Info", "circulo", (30, 110, 200, 255), "Information"),
]
LADO_WPT = 24


def pixel_wpt(forma, tinta):
    c = LADO_WPT / 2

    def dentro(px, py):
        dx, dy = px - c, py - c
        if forma == "circulo":
            return math.hypot(dx, dy) <= 9
        if forma == "cuadrado":
            return abs(dx) <= 8 and abs(dy) <= 8
        if forma == "rombo":
            return abs(dx) + abs(dy) <= 10
        if forma == "triangulo":
            return en_triangulo(px, py, (c, 3), (3, LADO_WPT - 4), (LADO_WPT - 3, LADO_WPT - 4))
        if forma == "gota":
            return math.hypot(dx, dy - 3) <= 7 or en_triangulo(px, py, (c, 2), (c - 6, c), (c + 6, c))
        if forma == "casa":
            return (abs(dx) <= 7 and 0 <= dy <= 9) or en_triangulo(px, py, (c, 2), (2, c + 1), (LADO_WPT - 2, c + 1))
        if forma == "bandera":
            return (4 <= px <= 6 and 2 <= py <= 22) or (6 < px <= 20 and 3 <= py <= 12)
        return False

    def pixel(x, y):
        return tinta if dentro(x + 0.5, y + 0.5) else (0, 0, 0, 0)
    return pixel


def escribe_zip_waypoints(ruta, carpeta):
    tmp = ruta + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        indice = "Icons of the waypoints\r\nfile,pack,name\r\n"
        for nombre, forma, tinta, amigable in WAYPOINTS:
            png = os.path.join(carpeta, "w.png")
            escribe_png_rgba(png, LADO_WPT, LADO_WPT, pixel_wpt(forma, tinta))
            with open(png, "rb") as f:
                info = zipfile.ZipInfo(nombre + ".png", date_time=(2000, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, f.read())
            indice += "%s.png,varnoxis,%s\r\n" % (nombre, amigable)
        info = zipfile.ZipInfo("index.csv", date_time=(2000, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, indice.encode("ascii"))
    os.replace(tmp, ruta)


def main():
    destino = sys.argv[1]
    os.makedirs(destino, exist_ok=True)
    with tempfile.TemporaryDirectory() as carpeta:
        escribe_zip(os.path.join(destino, "navigation.zip"), (20, 60, 160, 255), carpeta)
        escribe_zip(os.path.join(destino, "navigation_night.zip"), (230, 200, 60, 255), carpeta)
        escribe_zip_waypoints(os.path.join(destino, "varnoxis.zip"), carpeta)


if __name__ == "__main__":
    main()
