"""Draws the symbol packs of the program: the placeholder turn pictures of the guidance (simple
arrows, one PNG member per symbol, named exactly as the guidance names it) into the day and night
archives, and the waypoint symbols of the image library (map symbols on coloured discs, one PNG
each, with the pack's "index.csv" of friendly names).

  gen_navegacion.py FOLDER [MAP_SYMBOLS]
      writes FOLDER/navigation.zip, FOLDER/navigation_night.zip, FOLDER/varnoxis.zip and the
      licence of its symbols; MAP_SYMBOLS is the folder of the map symbols taken from Debian's
      openstreetmap-carto-common (data/src/simbolos_mapa by default)
"""
import math
import os
import re
import subprocess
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


# Waypoint symbols: member name -> (map symbol of the package, colour of its disc, friendly
# name). The pictures are the CC0 map symbols of Debian's openstreetmap-carto-common (the
# files used, copied with the package's licence into data/src/simbolos_mapa), drawn white on
# a disc of the symbol's colour; None draws a plain dot, "#flag" and "#danger" a
# pennant and an exclamation mark of our own.
WAYPOINTS = [
    ("Waypoint", None, "#c62828", "Waypoint"),
    ("Pennant", "#flag", "#2e7d32", "Flag"),
    ("House", "tourism/chalet.svg", "#8d5524", "House"),
    ("Summit", "natural/peak.svg", "#6d4c41", "Summit"),
    ("Water", "amenity/drinking_water.svg", "#1e88e5", "Water source"),
    ("Parking", "amenity/parking.svg", "#1e5bb8", "Parking"),
    ("Danger", "#danger", "#ef6c00", "Danger"),
    ("Camping", "tourism/camping.svg", "#2e7d32", "Camping"),
    ("Fuel", "amenity/fuel.svg", "#c62828", "Fuel station"),
    ("Info", "tourism/office.svg", "#1e5bb8", "Information"),
    ("Restaurant", "amenity/restaurant.svg", "#e65100", "Restaurant"),
    ("Cafe", "amenity/cafe.svg", "#e65100", "Cafe"),
    ("Bar", "amenity/bar.svg", "#e65100", "Bar"),
    ("Hotel", "tourism/hotel.svg", "#0d47a1", "Hotel"),
    ("Hut", "tourism/alpinehut.svg", "#6d4c41", "Mountain hut"),
    ("Shelter", "amenity/shelter.svg", "#6d4c41", "Shelter"),
    ("Picnic", "tourism/picnic.svg", "#558b2f", "Picnic site"),
    ("Viewpoint", "tourism/viewpoint.svg", "#6a1b9a", "Viewpoint"),
    ("Cave", "natural/cave.svg", "#4e342e", "Cave"),
    ("Spring", "natural/spring.svg", "#1e88e5", "Spring"),
    ("Waterfall", "natural/waterfall.svg", "#1e88e5", "Waterfall"),
    ("Castle", "historic/castle.svg", "#6d4c41", "Castle"),
    ("Monument", "historic/monument.svg", "#6d4c41", "Monument"),
    ("Church", "man_made/cross.svg", "#37474f", "Place of worship"),
    ("Museum", "tourism/museum.svg", "#6a1b9a", "Museum"),
    ("Hospital", "amenity/hospital.svg", "#c62828", "Hospital"),
    ("Pharmacy", "amenity/pharmacy.svg", "#2e7d32", "Pharmacy"),
    ("Toilets", "amenity/toilets.svg", "#455a64", "Toilets"),
    ("Telephone", "amenity/telephone.svg", "#455a64", "Telephone"),
    ("Police", "amenity/police.svg", "#0d47a1", "Police"),
    ("Post", "amenity/post_office.svg", "#455a64", "Post office"),
    ("Bank", "amenity/bank.svg", "#455a64", "Bank"),
    ("Bus", "amenity/bus_station.svg", "#0d47a1", "Bus station"),
    ("Airport", "amenity/aerodrome.svg", "#0d47a1", "Airport"),
    ("Helipad", "amenity/helipad.svg", "#0d47a1", "Helipad"),
    ("Ferry", "amenity/ferry.svg", "#0d47a1", "Ferry"),
    ("Bicycle", "amenity/bicycle_parking.svg", "#1e5bb8", "Bicycle parking"),
    ("Guidepost", "tourism/guidepost.svg", "#6d4c41", "Guidepost"),
    ("Lighthouse", "man_made/lighthouse.svg", "#37474f", "Lighthouse"),
    ("Tower", "man_made/tower_observation.svg", "#37474f", "Tower"),
]
LADO_WPT = 24
# The package's symbols the pack uses, kept with the package's licence in data/src.
SIMBOLOS_MAPA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "src", "simbolos_mapa")


def svg_waypoint(simbolo, color, carpeta_simbolos):
    partes = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{LADO_WPT}" height="{LADO_WPT}" viewBox="0 0 24 24">',
              f'<circle cx="12" cy="12" r="11" fill="{color}" stroke="#ffffff" stroke-width="1.4"/>']
    if simbolo is None:
        partes.append('<circle cx="12" cy="12" r="4" fill="#ffffff"/>')
    elif simbolo == "#flag":
        partes.append('<rect x="8" y="5" width="1.8" height="14" fill="#ffffff"/><path d="M9.8,5.5 L17.5,8.5 L9.8,11.5 Z" fill="#ffffff"/>')
    elif simbolo == "#danger":
        partes.append('<rect x="10.6" y="5" width="2.8" height="9" fill="#ffffff"/><circle cx="12" cy="17.3" r="1.7" fill="#ffffff"/>')
    else:
        texto = open(os.path.join(carpeta_simbolos, simbolo), encoding="utf-8").read()
        caja = re.search(r'viewBox="([^"]+)"', texto).group(1)
        dentro = texto[texto.index(">", texto.index("<svg")) + 1:texto.rindex("</svg>")]
        # The package's symbols are one-colour drawings: every fill and stroke turns white.
        dentro = re.sub(r'(fill|stroke)="(?!none)[^"]*"', r'\1="#ffffff"', dentro)
        dentro = re.sub(r'(fill|stroke):\s*(?!none)[^;"]+', r'\1:#ffffff', dentro)
        partes.append(f'<svg x="5" y="5" width="14" height="14" viewBox="{caja}" fill="#ffffff">{dentro}</svg>')
    partes.append("</svg>")
    return "".join(partes)


def png_waypoint(svg, carpeta):
    """The symbol rendered by rsvg-convert, its alpha made 0 or 255 as the other symbols."""
    fuente, salida = os.path.join(carpeta, "w.svg"), os.path.join(carpeta, "w.png")
    with open(fuente, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", salida, fuente], check=True)
    from gen_pictogramas import lee_png_rgba  # noqa: E402
    w, h, filas = lee_png_rgba(salida)

    def pixel(x, y):
        r, g, b, a = filas[y][4 * x:4 * x + 4]
        return (r, g, b, 255) if a >= 96 else (0, 0, 0, 0)
    escribe_png_rgba(salida, w, h, pixel)
    with open(salida, "rb") as f:
        return f.read()


def escribe_zip_waypoints(ruta, carpeta, carpeta_simbolos):
    tmp = ruta + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        indice = "Icons of the waypoints\r\nfile,pack,name\r\n"
        for nombre, simbolo, color, amigable in WAYPOINTS:
            info = zipfile.ZipInfo(nombre + ".png", date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, png_waypoint(svg_waypoint(simbolo, color, carpeta_simbolos), carpeta))
            indice += "%s.png,varnoxis,%s\r\n" % (nombre, amigable)
        info = zipfile.ZipInfo("index.csv", date_time=(2000, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, indice.encode("ascii"))
    os.replace(tmp, ruta)
    # The licence of the map symbols, beside the pack.
    licencia = os.path.join(carpeta_simbolos, "COPYRIGHT")
    with open(os.path.splitext(ruta)[0] + "_symbols_LICENSE.txt", "w", encoding="utf-8") as f:
        f.write("The waypoint symbols of varnoxis.zip are drawn from the map symbols of Debian's\n"
                "openstreetmap-carto-common package, under its licence (CC0 1.0), which follows.\n\n")
        f.write(open(licencia, encoding="utf-8").read())


def main():
    destino = sys.argv[1]
    os.makedirs(destino, exist_ok=True)
    with tempfile.TemporaryDirectory() as carpeta:
        escribe_zip(os.path.join(destino, "navigation.zip"), (20, 60, 160, 255), carpeta)
        escribe_zip(os.path.join(destino, "navigation_night.zip"), (230, 200, 60, 255), carpeta)
        escribe_zip_waypoints(os.path.join(destino, "varnoxis.zip"), carpeta,
                              sys.argv[2] if len(sys.argv) > 2 else SIMBOLOS_MAPA)


if __name__ == "__main__":
    main()
