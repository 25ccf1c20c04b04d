#!/usr/bin/env python3
"""Writes the features of the compiled-map drawing check as GeoJSON in UTM 31 metres.

geojson_pintar.py FOLDER writes FOLDER/areas.geojson and FOLDER/water.geojson (polygons, some
concave) and FOLDER/roads.geojson (lines), over the square x 440000..445120, y 4575000..4580120,
from a fixed seed so that every run draws the same map.
"""
import json
import math
import random
import sys

X0, Y0, L = 440000.0, 4575000.0, 5120.0


def coleccion(features):
    return {
        "type": "FeatureCollection",
        "crs": {"type": "name", "properties": {"name": "EPSG:32631"}},
        "features": features,
    }


def poligono(anillo):
    return {"type": "Feature", "properties": {},
            "geometry": {"type": "Polygon", "coordinates": [anillo + [anillo[0]]]}}


def linea(puntos):
    return {"type": "Feature", "properties": {}, "geometry": {"type": "LineString", "coordinates": puntos}}


def estrella(r, cx, cy, radio, puntas):
    anillo = []
    for i in range(2 * puntas):
        a = math.pi * i / puntas + r.uniform(-0.1, 0.1)
        d = radio * (1.0 if i % 2 == 0 else r.uniform(0.45, 0.7))
        anillo.append([round(cx + d * math.cos(a), 1), round(cy + d * math.sin(a), 1)])
    return anillo


def main(carpeta):
    r = random.Random(52)
    areas = [
        poligono(estrella(r, X0 + 1300, Y0 + 3800, 900, 5)),
        poligono(estrella(r, X0 + 3900, Y0 + 1300, 800, 7)),
        # an L-shaped block
        poligono([[X0 + 400, Y0 + 400], [X0 + 2200, Y0 + 400], [X0 + 2200, Y0 + 1000],
                  [X0 + 1000, Y0 + 1000], [X0 + 1000, Y0 + 2400], [X0 + 400, Y0 + 2400]]),
    ]
    agua = [poligono(estrella(r, X0 + 3700, Y0 + 3900, 700, 9))]
    carreteras = []
    for _ in range(3):
        x, y = X0 + r.uniform(300, 1000), Y0 + r.uniform(300, 4800)
        puntos = [[round(x, 1), round(y, 1)]]
        for _ in range(6):
            x += r.uniform(350, 600)
            y += r.uniform(-500, 500)
            y = min(max(y, Y0 + 100), Y0 + L - 100)
            puntos.append([round(x, 1), round(y, 1)])
        carreteras.append(linea(puntos))
    for nombre, f in (("areas", areas), ("water", agua), ("roads", carreteras)):
        with open("%s/%s.geojson" % (carpeta, nombre), "w") as s:
            json.dump(coleccion(f), s)


if __name__ == "__main__":
    main(sys.argv[1])
