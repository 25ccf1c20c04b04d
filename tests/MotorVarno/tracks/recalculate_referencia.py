#!/usr/bin/env python3
"""Reference for the derived values of a freshly read track (land mode, every point joined,
no stored distances, a fresh aberration cache).

Input on stdin, one point per line: latitude longitude altitude time (degrees, metres,
seconds since 1970). Output: one line "name value" per derived value, then "d i value" with
the cumulative distance of every point.
"""
import math
import sys

R = 6371000.0
V = 0.4            # moving threshold, m/s
SALTO = 1000000.0  # steps this long are left out of the 2D sums
SEGS_1990 = 631152000.0


def dist(a, b):
    p1, p2 = math.radians(a[0]), math.radians(b[0])
    dp, dl = p2 - p1, math.radians(b[1] - a[1])
    h = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * R * math.asin(min(1.0, math.sqrt(h)))


def main():
    pts = [tuple(map(float, l.split())) for l in sys.stdin if l.strip()]
    n = len(pts)
    t = [p[3] for p in pts]
    cum = [-1.0] * n  # as the points come: no distance yet

    def inst(i, usa_cum):
        a, b = max(0, min(i - 1, n - 1)), max(0, min(i + 1, n - 1))
        if a == b:
            return 0.0
        # Fixes of one same time widen the window until it lasts.
        k = 0
        while k < 32 and abs(t[b] - t[a]) < 0.001 and (a > 0 or b < n - 1):
            a, b = max(0, a - 1), min(n - 1, b + 1)
            k += 1
        d = cum[b] - cum[a]
        if not usa_cum or (cum[a] < -0.9 and cum[b] < -0.9) or d < 0:
            d = dist(pts[a], pts[b])
        dt = t[b] - t[a]
        if dt < 0.001:
            return 0.0
        v = d / dt
        return 0.0 if v > 1000 else v

    s3 = s3m = s2 = s2m = st = 0.0
    pasos = sin_fecha = 0
    for j in range(n):
        if j > 0:
            d = dist(pts[j - 1], pts[j])
            l = d if d < SALTO else 0.0
            v = inst(j, True)
            dh = pts[j][2] - pts[j - 1][2]
            d3 = math.sqrt(dh * dh + d * d)
            s3 += d3
            if v >= V:
                s3m += d3
            if d < SALTO:
                s2 += l
                if v >= V:
                    s2m += l
            st += t[j] - t[j - 1]
            pasos += 1
        cum[j] = s3
        if t[j] < SEGS_1990:
            sin_fecha += 1

    # Second pass: speeds through the live cache; each sample describes the last point of
    # the track.
    muestras, lista, vmax, primera_acel = 0, False, 0.0, None
    parado, atras = 0.0, False
    dtL = t[n - 1] - t[n - 2] if n >= 2 else 0
    for j in range(1, n):
        dt = t[j] - t[j - 1]
        if dt < 0:
            atras = True
        v = inst(j, True)
        aberrante = False
        if lista:
            d = dist(pts[j - 1], pts[j])
            if d > 100000 or (dt > 0 and d / dt > 500):
                aberrante = True
                v = -1.0
        if not aberrante and n >= 2:
            if muestras == 0:
                acel = (v - dist(pts[n - 1], pts[n - 2]) / dtL) / dtL if dtL > 0 else 0.0
                primera_acel = acel
            muestras += 1
            if not lista and muestras == 10:
                if primera_acel is not None and abs(primera_acel) > 11.11:
                    muestras -= 1
                    primera_acel = 0.0
                if muestras == 10:
                    lista = True
            if lista:
                vmax = max(vmax, v)
        # While the cache fills, the speed it hands back (0) does not count as a stop.
        if V > v:
            parado += dt
    if atras:
        parado = 0.0

    sin_fecha_f = sin_fecha > n // 2
    sin_tiempos = (not sin_fecha_f) and n >= 3 and -1 < (t[n - 1] - t[0]) < 0.1
    total = s2 if (sin_fecha_f or sin_tiempos) else s2m
    total3 = s3 if (sin_fecha_f or sin_tiempos) else s3m
    print("distancia_total %.6f" % total)
    print("distancia_total_3d %.6f" % total3)
    print("tiempo_parado %.6f" % parado)
    print("velocidad_maxima %.6f" % vmax)
    print("sin_fecha %d" % sin_fecha_f)
    print("sin_tiempos %d" % sin_tiempos)
    print("intervalo %.6f" % (st / pasos if pasos else -1))
    print("espaciado %.6f" % (total / pasos if pasos else 0))
    for j in range(n):
        print("d %d %.6f" % (j, cum[j]))


if __name__ == "__main__":
    main()
