"""A Navteq delivery's spec for red_creator_navteq_entrega.py: a 4 x 4 street grid 300 m apart
from (2 E, 41 N), some streets one-way, the last one listed twice, the street 5-6 closed for
construction, the turn at crossing 10 from 9 onto 14 forbidden, every street in the city "Vila".
Writes OUT/spec.json and OUT/grid.json (the streets for the oracles).

usage: red_creator_navteq_rejilla.py OUT
"""
import json, random, sys
d, N, paso = sys.argv[1], 4, 300
random.seed(7)
calles, segs = [], []
for j in range(N):
    for i in range(N):
        for di, dj in ((1, 0), (0, 1)):
            if i + di >= N or j + dj >= N: continue
            a, b = j * N + i, (j + dj) * N + i + di
            link = len(calles) + 1
            dt = "B" if (a, b) in ((9, 10), (10, 14), (5, 6)) else random.choice(["B", "B", "F", "T"])
            calles.append({"link": link, "name": "S%02d" % link, "fc": 3, "dir": dt, "addr": {"L_AREA_ID": 3, "R_AREA_ID": 3},
                           "pts": [[i * paso, j * paso], [(i + di) * paso, (j + dj) * paso]]})
            segs.append((a, b, dt, link))
# The last street again, as a delivery repeats a street cut by an area border.
calles.append(dict(calles[-1]))
link = {(a, b): l for a, b, _, l in segs}
cerrada, desde, hacia = link[(5, 6)], link[(9, 10)], link[(10, 14)]
caja = lambda n: [[n, "A%d" % n, -50, -50]]
spec = {"streets": calles, "address": True,
        "cdms": [[cerrada, 70, 3], [cerrada, 71, 3], [9999, 72, 3], [desde, 80, 7]],
        "rdms": [[desde, 80, hacia, 1]],
        "signs": [[desde, hacia, 1, 1, "", "", "B", "Centre", ""]],
        "traffic": [[1, "C1"], [2, "C1"]],
        "zlevels": [],
        "mtdarea": [[1, 1, 10, 0, 0, 0, 0, "Testland", "SPA", "B"], [2, 2, 10, 1, 0, 0, 0, "Regio", "SPA", "B"],
                    [3, 3, 10, 1, 5, 0, 0, "Vila", "SPA", "B"]],
        "adminbndy": {"1": caja(1), "2": caja(2), "3": caja(3), "4": caja(4), "5": caja(5)},
        "namedplc": [["Vila", 1, 450, 450, 0, 12000]],
        "altstreets": [[1, "OTHER", "OTHER", "", ""]],
        "railrds": [[500, [[-40, 0], [-40, 900]]]],
        "carto": [[[-200, -200], [-200, 1200]]],
        "pois": {"Pois": [["Base", "B", 4353, 100, 100], ["Exonym", "E", 4353, 200, 100]]}}
json.dump(spec, open(d + "/spec.json", "w"))
json.dump({"segs": [(a, b, dt) for a, b, dt, l in segs if l != cerrada], "ban": [9, 10, 14], "cerrada": "S%02d" % cerrada},
          open(d + "/grid.json", "w"))
