#!/usr/bin/env python3
"""Writes realistic-looking free flights as IGC files for the contest-route benchmark.

Each flight climbs in thermals (circles of 40-90 m radius drifting with the wind, 1-4 m/s)
and glides between them towards the turn points of a course (an FAI triangle, a flat
triangle, an out-and-return, an open distance or a wander), with GPS noise on every fix.
The seed fixes everything, so the same command writes the same files.

  genera_vuelos_igc.py DIR [--semilla N] [--vuelos N]
"""
import argparse
import math
import os
import random

R = 6371000.0


def desplaza(lat, lon, este, norte):
    return lat + math.degrees(norte / R), lon + math.degrees(este / (R * math.cos(math.radians(lat))))


def curso(tipo, largo, rnd):
    """Turn points in metres east and north of the take-off."""
    if tipo == 'fai':
        a = rnd.uniform(0, 2 * math.pi)
        lado = largo / 3
        p1 = (lado * math.cos(a), lado * math.sin(a))
        p2 = (lado * math.cos(a + math.pi / 3), lado * math.sin(a + math.pi / 3))
        return [(0, 0), p1, p2, (rnd.uniform(-300, 300), rnd.uniform(-300, 300))]
    if tipo == 'plano':
        a = rnd.uniform(0, 2 * math.pi)
        p1 = (largo * 0.45 * math.cos(a), largo * 0.45 * math.sin(a))
        p2 = (p1[0] + largo * 0.12 * math.cos(a + 2.2), p1[1] + largo * 0.12 * math.sin(a + 2.2))
        return [(0, 0), p1, p2, (rnd.uniform(-1500, 1500), rnd.uniform(-1500, 1500))]
    if tipo == 'idavuelta':
        a = rnd.uniform(0, 2 * math.pi)
        return [(0, 0), (largo / 2 * math.cos(a), largo / 2 * math.sin(a)), (rnd.uniform(-800, 800), 0)]
    if tipo == 'abierto':
        a = rnd.uniform(0, 2 * math.pi)
        pts = [(0, 0)]
        for k in range(1, 4):
            b = a + rnd.uniform(-0.5, 0.5)
            pts.append((pts[-1][0] + largo / 3 * math.cos(b), pts[-1][1] + largo / 3 * math.sin(b)))
        return pts
    pts = [(0, 0)]
    for k in range(5):
        pts.append((rnd.uniform(-largo / 4, largo / 4), rnd.uniform(-largo / 4, largo / 4)))
    return pts


def vuela(puntos, hz, rnd):
    """Fixes (t, east, north, altitude) along the course."""
    viento = (rnd.uniform(-4, 4), rnd.uniform(-4, 4))
    x, y, z, t = 0.0, 0.0, 1500.0, 0.0
    dt = 1.0 / hz
    fijos = []
    base = rnd.uniform(1800, 2800)
    for destino in puntos[1:]:
        while True:
            dx, dy = destino[0] - x, destino[1] - y
            d = math.hypot(dx, dy)
            if d < 150:
                break
            if z < 900 + rnd.uniform(0, 300):
                # A thermal: circles drifting with the wind up to the cloud base.
                radio = rnd.uniform(40, 90)
                sube = rnd.uniform(1.0, 4.0)
                ang = rnd.uniform(0, 2 * math.pi)
                sentido = rnd.choice((-1, 1))
                cx, cy = x - radio * math.cos(ang), y - radio * math.sin(ang)
                techo = base + rnd.uniform(-300, 300)
                while z < techo:
                    ang += sentido * 11 / radio * dt
                    cx += viento[0] * dt
                    cy += viento[1] * dt
                    x, y = cx + radio * math.cos(ang), cy + radio * math.sin(ang)
                    z += sube * dt + rnd.gauss(0, 0.3)
                    t += dt
                    fijos.append((t, x, y, z))
            # A glide towards the turn point, some 10 m/s through the air.
            rumbo = math.atan2(dy, dx) + rnd.gauss(0, 0.08)
            paso = 10 * dt
            tramo = min(d, rnd.uniform(2000, 9000))
            hecho = 0.0
            while hecho < tramo and z > 700:
                rumbo += rnd.gauss(0, 0.01)
                x += paso * math.cos(rumbo) + viento[0] * dt
                y += paso * math.sin(rumbo) + viento[1] * dt
                hecho += paso
                z -= 1.1 * dt
                t += dt
                fijos.append((t, x, y, z))
    return fijos


def escribe(nombre, fijos, hz, lat0, lon0, rnd):
    with open(nombre, 'w', newline='') as f:
        f.write('AXXX001 bench flight\r\nHFDTE150724\r\nHFPLTPILOT:Bench Pilot\r\nHFGTYGLIDERTYPE:Paraglider\r\n')
        ultimo = -1
        for t, x, y, z in fijos:
            s = int(36000 + t)
            if hz > 1 and s == ultimo:
                continue  # one fix a second is what a B record can time
            ultimo = s
            lat, lon = desplaza(lat0, lon0, x + rnd.gauss(0, 2), y + rnd.gauss(0, 2))
            def dm(v, g):
                a = abs(v)
                d = int(a)
                m = round((a - d) * 60000)
                if m == 60000:
                    d, m = d + 1, 0
                return '%0*d%05d' % (g, d, m)
            f.write('B%02d%02d%02d%s%s%s%sA%05d%05d\r\n' % (
                s // 3600 % 24, s // 60 % 60, s % 60, dm(lat, 2), 'N' if lat >= 0 else 'S',
                dm(lon, 3), 'E' if lon >= 0 else 'W', int(z), int(z)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('dir')
    ap.add_argument('--semilla', type=int, default=7)
    ap.add_argument('--vuelos', type=int, default=12)
    a = ap.parse_args()
    os.makedirs(a.dir, exist_ok=True)
    rnd = random.Random(a.semilla)
    tipos = ['fai', 'plano', 'idavuelta', 'abierto', 'paseo']
    for k in range(a.vuelos):
        tipo = tipos[k % len(tipos)]
        largo = rnd.choice((40e3, 80e3, 150e3, 250e3))
        if k == a.vuelos - 1:
            tipo, largo = 'abierto', 465e3
        fijos = vuela(curso(tipo, largo, rnd), 1, rnd)
        escribe(os.path.join(a.dir, 'vuelo%02d_%s.igc' % (k, tipo)), fijos, 1,
                46 + rnd.uniform(-1, 1), 8 + rnd.uniform(-1, 1), rnd)


if __name__ == '__main__':
    main()
