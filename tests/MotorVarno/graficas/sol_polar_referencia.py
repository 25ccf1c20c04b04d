#!/usr/bin/env python3
"""The sun's daily path by PyEphem on a grid of latitudes up to 89 degrees and dates of a year.

For each place and UTC date it prints: latitude, longitude, year, month, day, the state of
the day and PyEphem's sunrise and sunset (seconds since 1970 UTC; 0 where there is none).
The state is 1 when the sun's centre stays above the rising height (-0.833 degree, the upper
limb on the refracted horizon) by more than the sun's diameter the whole local day, -1 when
it stays below by more than that, 0 when it crosses the height by more than that both ways,
and 9 when the path grazes it (no judgement asked).
"""
import calendar
import datetime
import math

import ephem

ORTO = -0.833
DIAMETRO = 0.533


def main():
    latitudes = [0, 20, 40, 50, 55, 60, 63, 65, 66, 66.5, 67, 67.5, 68, 69, 70, 72, 75, 80, 85, 89]
    fechas = [datetime.date(2024, m, d) for m in range(1, 13) for d in (1, 11, 21)]
    sol = ephem.Sun()
    for k, lat0 in enumerate(latitudes):
        for signo in (1, -1):
            if lat0 == 0 and signo < 0:
                continue
            lat = signo * lat0
            for j, f in enumerate(fechas):
                lon = ((k * 37 + j * 53) % 360) - 180
                dia0 = calendar.timegm(f.timetuple())
                mediodia = dia0 + (12 - lon / 15) * 3600
                o = ephem.Observer()
                o.lat, o.lon = str(lat), str(lon)
                o.pressure = 0
                alturas = []
                for i in range(0, 24 * 6 + 1):
                    o.date = datetime.datetime.utcfromtimestamp(mediodia - 43200 + i * 600)
                    sol.compute(o)
                    alturas.append(math.degrees(sol.alt))
                alto, bajo = max(alturas), min(alturas)
                if alto < ORTO - DIAMETRO:
                    estado = -1
                elif bajo > ORTO + DIAMETRO:
                    estado = 1
                elif alto > ORTO + DIAMETRO and bajo < ORTO - DIAMETRO:
                    estado = 0
                else:
                    estado = 9
                salida = puesta = 0
                if estado == 0:
                    o.horizon = str(ORTO)
                    o.date = datetime.datetime.utcfromtimestamp(mediodia - 43200)
                    r = o.next_rising(sol, use_center=True)
                    o.date = r
                    s = o.next_setting(sol, use_center=True)
                    salida = calendar.timegm(r.datetime().timetuple())
                    puesta = calendar.timegm(s.datetime().timetuple())
                print(lat, lon, f.year, f.month, f.day, estado, salida, puesta)


if __name__ == "__main__":
    main()
